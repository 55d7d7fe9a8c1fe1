#pragma once
// Bullet query callbacks that apply our layer masks, trigger choice and exclusions. Triangle meshes are
// cast through their own trees from needsCollision, which then tells Bullet to pass them over.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsCollider;

inline PhysicsCollider* ColliderOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsCollider*>(o->getUserPointer()) : nullptr;
}

struct QueryRules {
  uint32_t layerMask = kAllLayers;
  bool triggers = true;
  const btCollisionObject* ignore = nullptr;
  const std::vector<const btCollisionObject*>* ignoreList = nullptr;

  static QueryRules From(QueryFilter f) { return {f.layerMask, f.triggers == QueryTriggers::Collide}; }
  bool Accepts(const btBroadphaseProxy* proxy) const {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  bool Accepts(const btCollisionObject* o) const;
};

struct RayCallback : btCollisionWorld::RayResultCallback {
  struct Hit {
    const btCollisionObject* object;
    btScalar fraction;
    btVector3 normal;
    int triangle = -1;
    Vec2 textureCoord;
  };
  RayCallback(const QueryRules& rules, bool all, const btVector3& from, const btVector3& to)
      : rules_(rules), all_(all), from_(from), to_(to) {}
  // Meshes first: their hit shortens the ray the broadphase has to walk. Bullet then only finds
  // candidates; needsCollision tests boxes, spheres and capsules itself.
  void CastMeshes(const std::vector<PhysicsCollider*>& meshes);
  btScalar Reach() const { return !all_ && found ? nearest.fraction : 1; }
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
  // Bullet may be given a shorter ray than ours; its fractions are scaled by this to ours.
  btScalar bulletSpan = 1;
  // The nearest hit; with `all`, the nearest of each collider instead.
  mutable bool found = false;
  mutable Hit nearest{};
  mutable std::vector<Hit> hits;

 private:
  void Offer(const Hit& hit) const;
  const QueryRules& rules_;
  bool all_;
  btVector3 from_, to_;
};

struct SweepResult {
  bool hit = false;
  btScalar fraction = 1;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
  const btCollisionObject* object = nullptr;
};

// Nearest hit of a swept shape; a hit whose normal does not face the motion does not block it.
// With sphereRadius the shape is that sphere, and meshes are swept through their own trees.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const QueryRules& rules, const btVector3& from, const btVector3& to, SweepResult& out,
                btScalar sphereRadius = 0)
      : rules_(rules), from_(from), to_(to), sphereRadius_(sphereRadius), out_(out) {}
  // With a sphere, evenly scaled meshes are swept first through their own trees.
  void CastMeshes(const std::vector<PhysicsCollider*>& meshes);
  btScalar Reach() const { return out_.hit ? out_.fraction : 1; }
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override;
  btScalar bulletSpan = 1;  // as for rays

 private:
  bool Offer(const btCollisionObject* o, btScalar fraction, const btVector3& normal, const btVector3& point) const;
  const QueryRules& rules_;
  btVector3 from_, to_;
  btScalar sphereRadius_;
  SweepResult& out_;
};

// Colliders that a probe object overlaps, and the deepest way out of them.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const QueryRules& rules, const btCollisionObject* probe, bool stopAtFirst)
      : rules_(rules), probe_(probe), stopAtFirst_(stopAtFirst) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int partA, int indexA,
                           const btCollisionObjectWrapper* b, int partB, int indexB) override;
  std::vector<const btCollisionObject*> touched;
  btScalar deepest = 0;        // most negative distance seen
  btVector3 pushOut{0, 0, 0};  // unit direction that moves the probe out of the deepest contact

 private:
  const QueryRules& rules_;
  const btCollisionObject* probe_;
  bool stopAtFirst_;
};

}  // namespace engine
