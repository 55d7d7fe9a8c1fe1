/*
 * Inline conversions both ways between the engine's vectors and quaternions and Bullet's, plus
 * finiteness tests for values headed into Bullet.
 */
#pragma once
// Conversions between our math types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "engine/base/math.h"

namespace engine {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline btTransform ToBt(Vec3 position, Quat rotation) {
  // The rotation is normalised here because a btTransform needs a unit quaternion; the plain
  // quaternion overload passes its input through unchanged.
  return btTransform(ToBt(rotation.Normalized()), ToBt(position));
}

inline bool IsFinite(float f) { return std::isfinite(f); }
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine
