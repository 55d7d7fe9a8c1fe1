#pragma once
// Exact ray entry into boxes, spheres and capsules, each in its own frame. Bullet casts rays at these
// shapes with its general convex cast, which is many times slower.
#include "engine/base/math.h"

namespace engine {

// Entry of origin + t * delta, 0 <= t <= maxT, into the shape; a ray that starts inside does not enter.
// The normal is the surface's, outward.
bool RayBox(Vec3 origin, Vec3 delta, Vec3 half, float maxT, float& t, Vec3& normal);
bool RaySphere(Vec3 origin, Vec3 delta, float radius, float maxT, float& t, Vec3& normal);
// The capsule's spine runs along `axis` (0 x, 1 y, 2 z) from -halfHeight to halfHeight.
bool RayCapsule(Vec3 origin, Vec3 delta, int axis, float halfHeight, float radius, float maxT, float& t, Vec3& normal);

}  // namespace engine
