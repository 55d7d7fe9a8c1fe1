#pragma once
// Nearest points on collider shapes.
#include "engine/base/math.h"

namespace engine {

class PhysicsCollider;

// The point of the collider's surface nearest to p, in world space; p itself when p lies inside a box,
// sphere or capsule. Triangle meshes are surfaces, so a point inside a room gets the nearest wall.
Vec3 ClosestPointOn(const PhysicsCollider& collider, Vec3 p);

// The point of triangle abc nearest to p.
Vec3 ClosestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

}  // namespace engine
