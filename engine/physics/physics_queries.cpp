// The world's ray, sphere and nearest-point queries.
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/closest_point.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_callbacks.h"

namespace engine {

namespace {

// An infinite maxDistance passes, as ReachFrom shortens it later. A direction no longer than 1e-6
// is refused because it cannot be normalized reliably.
bool ValidCast(Vec3 origin, Vec3 direction, float maxDistance) {
  return IsFinite(origin) && IsFinite(direction) && !std::isnan(maxDistance) && maxDistance >= 0 &&
         direction.SqrLength() > 1e-12f;
}

// Makes hits on back faces look like front ones: a downward cast that meets a normal of (0, -1, 0)
// reports (0, 1, 0). A normal at right angles to the cast is kept.
Vec3 FacingBack(Vec3 normal, Vec3 direction) {
  Vec3 n = normal.Normalized();
  return Dot(n, direction) > 0 ? -n : n;
}

// A sphere placed in the world for contact tests; Bullet's query objects need not be added to it.
struct SphereProbe {
  // The object keeps a pointer to the sphere member, so a copied probe would still point at the
  // original's shape.
  SphereProbe(Vec3 centre, float radius) : sphere(radius) {
    object.setCollisionShape(&sphere);
    object.setWorldTransform(ToBt(centre, Quat::Identity()));
  }
  btSphereShape sphere;
  btCollisionObject object;
};

}  // namespace

// The whole segment is passed as the delta, so Reach() and the fractions found are parts of that
// segment, not world units.
void PhysicsWorld::CastRayInto(RayCallback& cb, const btVector3& from, const btVector3& to) const {
  Vec3 start = FromBt(from);
  rayTree_.Raycast(start, FromBt(to) - start, float(cb.Reach()), cb);
}

void PhysicsWorld::SweepInto(const btConvexShape& shape, SweepCallback& cb, const btVector3& from,
                             const btVector3& to) const {
  // Meshes go first, so that a hit on one shortens the sweep Bullet has to make.
  cb.CastMeshes(meshes_);
  btScalar reach = cb.Reach();
  // Nothing can be nearer than a touch at the very start, and Bullet would get a sweep of no
  // length.
  if (reach <= 0) return;
  // The small margin keeps rounding from cutting off a contact right at the reach. With a reach of
  // 0.25 Bullet sweeps about a quarter of the way, and its fraction 0.5 means 0.125 of the full
  // cast, so the callback needs the span before the test runs.
  cb.bulletSpan = std::min<btScalar>(reach * 1.0001f, 1);
  dynamics_->convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                             btTransform(btQuaternion::getIdentity(), from + (to - from) * cb.bulletSpan), cb);
}

// Infinite casts stop where the world's bounds end, which keeps Bullet's fractions precise.
float PhysicsWorld::ReachFrom(Vec3 origin) const {
  btVector3 mn, mx;
  broadphase_->getBroadphaseAabb(mn, mx);
  Vec3 lo = origin - FromBt(mn), hi = FromBt(mx) - origin;
  // Takes the farther side on each axis, which gives the distance to the farthest corner even from
  // outside the bounds. With bounds of -100 to 100 and origin (50, 0, 0), far is (150, 100, 100)
  // and the reach about 207.2.
  Vec3 far{std::max(std::abs(lo.x), std::abs(hi.x)), std::max(std::abs(lo.y), std::abs(hi.y)),
           std::max(std::abs(lo.z), std::abs(hi.z))};
  return far.Length() + 1.f;
}

struct PhysicsWorld::RayCast {
  Vec3 origin, dir;
  float length = 0;
  btVector3 from, to;
  WorldHit Hit(const RayCallback::Hit& h) const {
    WorldHit hit;
    // dir has unit length, so distance is in world units however long the caller's direction was:
    // fraction 0.25 of a 40 unit ray is 10.
    hit.distance = float(h.fraction) * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FacingBack(FromBt(h.normal), dir);
    hit.collider = ColliderOf(h.object)->Handle();
    hit.triangleIndex = h.triangle;
    hit.textureCoord = h.textureCoord;
    return hit;
  }
};

// Use ray only when this returns true. A maxDistance of 0 ends with false, so such a cast finds
// nothing.
bool PhysicsWorld::PrepareRay(Vec3 origin, Vec3 direction, float maxDistance, RayCast& ray) const {
  if (!ValidCast(origin, direction, maxDistance)) return false;
  ray.origin = origin;
  ray.dir = direction.Normalized();
  ray.length = std::min(maxDistance, ReachFrom(origin));
  ray.from = ToBt(origin);
  ray.to = ToBt(origin + ray.dir * ray.length);
  return ray.length > 0;
}

std::optional<WorldHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                QueryFilter filter) const {
  RayCast ray;
  if (!PrepareRay(origin, direction, maxDistance, ray)) return std::nullopt;
  QueryRules rules = QueryRules::From(filter);
  RayCallback cb(rules, false, ray.from, ray.to);
  CastRayInto(cb, ray.from, ray.to);
  if (!cb.found) return std::nullopt;
  return ray.Hit(cb.nearest);
}

std::vector<WorldHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 QueryFilter filter) const {
  RayCast ray;
  if (!PrepareRay(origin, direction, maxDistance, ray)) return {};
  QueryRules rules = QueryRules::From(filter);
  RayCallback cb(rules, true, ray.from, ray.to);
  CastRayInto(cb, ray.from, ray.to);
  std::vector<WorldHit> hits;
  hits.reserve(cb.hits.size());
  for (const RayCallback::Hit& h : cb.hits) hits.push_back(ray.Hit(h));
  // Hits are gathered in no promised order, and those at equal distance may come out either way
  // round.
  std::sort(hits.begin(), hits.end(), [](const WorldHit& a, const WorldHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<WorldHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   QueryFilter filter) const {
  if (!ValidCast(origin, direction, maxDistance) || !IsFinite(radius) || radius < 0) return std::nullopt;
  // A sphere without size is a ray, and such a hit does carry triangle and texture data.
  if (radius == 0) return Raycast(origin, direction, maxDistance, filter);
  Vec3 dir = direction.Normalized();
  float length = std::min(maxDistance, ReachFrom(origin) + radius);
  if (length <= 0) return std::nullopt;
  // Colliders touched at the start go on the ignore list, so that the sweep reports what the
  // sphere meets on its way. The rules hold a pointer to this vector, which must outlive the
  // sweep.
  std::vector<const btCollisionObject*> inside = SphereOverlaps(origin, radius, filter, false);
  QueryRules rules = QueryRules::From(filter);
  rules.ignoreList = &inside;
  btSphereShape sphere(radius);

  SweepResult r;
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  SweepCallback cb(rules, from, to, r, radius);
  SweepInto(sphere, cb, from, to);
  if (!r.hit) return std::nullopt;
  WorldHit hit;
  // This is how far the centre travels: a sphere of radius 0.5 dropped from height 5 to a floor at
  // 0 gives 4.5, with its centre then at 0.5.
  hit.distance = float(r.fraction) * length;
  hit.point = FromBt(r.point);
  hit.normal = FacingBack(FromBt(r.normal), dir);
  hit.collider = ColliderOf(r.object)->Handle();
  return hit;
}

std::vector<const btCollisionObject*> PhysicsWorld::SphereOverlaps(Vec3 centre, float radius, QueryFilter filter,
                                                                   bool stopAtFirst) const {
  if (!IsFinite(centre) || !IsFinite(radius) || radius <= 0) return {};
  SphereProbe probe(centre, radius);
  QueryRules rules = QueryRules::From(filter);
  OverlapCallback cb(rules, &probe.object, stopAtFirst);
  // Meshes are tested apart from Bullet's contact test, and when one touch is enough a mesh found
  // here saves that test.
  cb.TouchMeshes(meshes_, centre, radius);
  if (stopAtFirst && !cb.touched.empty()) return std::move(cb.touched);
  dynamics_->contactTest(&probe.object, cb);
  // touched is a member of cb, so without the move the return would copy it.
  return std::move(cb.touched);
}

std::vector<ColliderHandle> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, QueryFilter filter) const {
  std::vector<ColliderHandle> out;
  for (const btCollisionObject* o : SphereOverlaps(centre, radius, filter, false))
    out.push_back(ColliderOf(o)->Handle());
  return out;
}

// A radius that is zero, negative or not finite touches nothing and gives false.
bool PhysicsWorld::CheckSphere(Vec3 centre, float radius, QueryFilter filter) const {
  return !SphereOverlaps(centre, radius, filter, true).empty();
}

std::optional<Vec3> PhysicsWorld::ClosestPoint(ColliderHandle h, Vec3 point) const {
  const PhysicsCollider* c = Get(h);
  // A handle that finds no collider, a disabled collider and a point that is not finite all give
  // no result.
  if (!c || !c->IsEnabled() || !IsFinite(point)) return std::nullopt;
  return ClosestPointOn(*c, point);
}

}  // namespace engine
