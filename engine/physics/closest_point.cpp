/*
 * Finds the point of a collider nearest to a world point. ClosestPointOn moves the point into the
 * shape's own frame, answers boxes, spheres and capsules directly, and hands concave shapes to
 * NearestOnMesh. There Bullet feeds nearby triangles to NearestTriangle, which keeps the closest
 * one across widening passes.
 */
#include "engine/physics/closest_point.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

struct NearestTriangle : btTriangleCallback {
  explicit NearestTriangle(Vec3 p) : point(p) {}
  void processTriangle(btVector3* t, int, int) override {
    Vec3 q = ClosestPointOnTriangle(point, FromBt(t[0]), FromBt(t[1]), FromBt(t[2]));
    float d = (q - point).SqrLength();
    if (!found || d < bestSqr) {
      found = true;
      bestSqr = d;
      best = q;
    }
  }
  Vec3 point;
  bool found = false;
  float bestSqr = 0;
  Vec3 best;
};

// Grows a search box around p until the nearest triangle found lies inside it; a triangle outside the
// box is farther than the box's half size, so the answer cannot change after that.
Vec3 NearestOnMesh(const btConcaveShape& shape, Vec3 p) {
  btTransform identity;
  identity.setIdentity();
  btVector3 mn, mx;
  shape.getAabb(identity, mn, mx);
  NearestTriangle nearest(p);
  for (float reach = 0.5f;; reach *= 4.f) {
    Vec3 r{reach, reach, reach};
    btVector3 lo = ToBt(p - r), hi = ToBt(p + r);
    shape.processAllTriangles(&nearest, lo, hi);
    // The box's corners reach farther than its sides: with reach 2, a hit 3 away in a corner could
    // still lose to a triangle 2.5 away straight ahead, so the search goes on with reach 8.
    if (nearest.found && std::sqrt(nearest.bestSqr) <= reach) break;
    bool coversMesh = lo.x() <= mn.x() && lo.y() <= mn.y() && lo.z() <= mn.z() && hi.x() >= mx.x() &&
                      hi.y() >= mx.y() && hi.z() >= mx.z();
    if (coversMesh) break;
  }
  return nearest.found ? nearest.best : p;
}

float Axis(const btVector3& v, int axis) { return float(v[axis]); }

}  // namespace

Vec3 ClosestPointOn(const PhysicsCollider& collider, Vec3 p) {
  const btCollisionObject& o = *collider.object_;
  const btTransform& t = o.getWorldTransform();
  const btCollisionShape* shape = o.getCollisionShape();
  // invXform takes the transform as rotation and translation only, so lengths measured here hold
  // in the world too.
  Vec3 q = FromBt(t.invXform(ToBt(p)));
  Vec3 local = q;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      Vec3 h = FromBt(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin());
      local = {std::clamp(q.x, -h.x, h.x), std::clamp(q.y, -h.y, h.y), std::clamp(q.z, -h.z, h.z)};
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      float r = float(static_cast<const btSphereShape*>(shape)->getRadius());
      if (q.Length() > r) local = q.Normalized() * r;
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* capsule = static_cast<const btCapsuleShape*>(shape);
      int axis = capsule->getUpAxis();
      float half = float(capsule->getHalfHeight()), r = float(capsule->getRadius());
      btVector3 onAxis(0, 0, 0);
      onAxis[axis] = std::clamp(Axis(ToBt(q), axis), -half, half);
      // With half 0.5, r 0.5 and the y axis, q (3, 4.5, 0) gives spine (0, 0.5, 0), an out of
      // length 5 and local (0.3, 0.9, 0).
      Vec3 spine = FromBt(onAxis), out = q - spine;
      if (out.Length() > r) local = spine + out.Normalized() * r;
      break;
    }
    default:
      if (!shape->isConcave()) return p;
      local = NearestOnMesh(*static_cast<const btConcaveShape*>(shape), q);
      break;
  }
  // An unmoved point returns p itself, free of the rounding of a trip through both transforms.
  if (local == q) return p;
  return FromBt(t * ToBt(local));
}

}  // namespace engine
