/*
 * Decides which colliders a ray, sweep or overlap query may report, and records the hits.
 * QueryRules screens candidates for all three kinds of query. Rays solve boxes, spheres and
 * capsules in the object's own frame and meshes in the mesh's local space, so distances travel as
 * fractions of the from-to segment, which are the same in either space. Sphere sweeps and overlaps
 * split the work: evenly scaled meshes go through CastMeshes or TouchMeshes, and needsCollision
 * then withholds those meshes from Bullet.
 */
#include "engine/physics/query_callbacks.h"

#include <algorithm>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/ray_shapes.h"

namespace engine {

namespace {

btVector3 WorldNormal(const btCollisionObject* o, const btVector3& n, bool inWorld) {
  return inWorld ? n : o->getWorldTransform().getBasis() * n;
}

// A mesh collider's frame: world = position + rotation * (scale * local).
struct MeshFrame {
  explicit MeshFrame(const PhysicsCollider& c) : position(c.Position()), rotation(c.Rotation()) {
    Vec3 s = c.Scale();
    // The sign is dropped and a floor applied so that Unscale never divides by zero: a scale of
    // (-2, 0, 1) becomes (2, 0.0001, 1).
    scale = {std::max(std::abs(s.x), 1e-4f), std::max(std::abs(s.y), 1e-4f), std::max(std::abs(s.z), 1e-4f)};
    // Level geometry mostly sits unturned and unscaled, where the full transform changes nothing.
    plain = rotation == Quat::Identity() && scale == Vec3::One();
  }
  // Undoes position, then rotation, then scale, the reverse of ToWorld. With position (10, 0, 0),
  // no turn and scale 2, world (14, 0, 0) becomes local (2, 0, 0).
  Vec3 ToLocal(Vec3 p) const { return plain ? p - position : Unscale(rotation.Inverse() * (p - position)); }
  Vec3 DirToLocal(Vec3 d) const { return Unscale(rotation.Inverse() * d); }
  Vec3 ToWorld(Vec3 p) const { return position + rotation * Scale(p, scale); }
  // Normals take the inverse of the scale, or they would lean off the stretched surface, and need
  // a new unit length afterwards.
  Vec3 NormalToWorld(Vec3 n) const { return (rotation * Unscale(n)).Normalized(); }
  Vec3 Unscale(Vec3 v) const { return {v.x / scale.x, v.y / scale.y, v.z / scale.z}; }
  // A world sphere is still a sphere in local space only under even scale, so the sphere tests on
  // mesh trees depend on this.
  bool Uniform() const {
    return std::abs(scale.x - scale.y) < 1e-6f * scale.x && std::abs(scale.x - scale.z) < 1e-6f * scale.x;
  }
  Vec3 position;
  Quat rotation;
  Vec3 scale;
  bool plain;
};

// Ray entry into a box, sphere or capsule object, in world space.
bool RayConvex(const btCollisionObject* o, const btVector3& from, const btVector3& to, float maxT, float& t,
               btVector3& normal) {
  const btTransform& frame = o->getWorldTransform();
  // The frame only turns and moves, so t found here is also the fraction along the world segment.
  Vec3 a = FromBt(frame.invXform(from)), d = FromBt(frame.invXform(to)) - a;
  const btCollisionShape* shape = o->getCollisionShape();
  Vec3 n;
  bool hit = false;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      // Bullet keeps box extents shrunk by the collision margin; adding it back gives the full
      // box.
      hit = RayBox(a, d, FromBt(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin()), maxT, t, n);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      hit = RaySphere(a, d, float(static_cast<const btSphereShape*>(shape)->getRadius()), maxT, t, n);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      auto* c = static_cast<const btCapsuleShape*>(shape);
      hit = RayCapsule(a, d, c->getUpAxis(), float(c->getHalfHeight()), float(c->getRadius()), maxT, t, n);
      break;
    }
    default:
      return false;
  }
  if (hit) normal = frame.getBasis() * ToBt(n);
  return hit;
}

}  // namespace

bool QueryRules::Accepts(const btCollisionObject* o) const {
  if (!o || o == ignore) return false;
  const PhysicsCollider* c = ColliderOf(o);
  // Layer n is bit n of the mask: layer 3 passes a mask of 8. The shift needs a layer from 0 to
  // 31.
  if (!c || !((layerMask >> c->Layer()) & 1u)) return false;
  if (!triggers && c->IsTrigger()) return false;
  return !ignoreList || std::find(ignoreList->begin(), ignoreList->end(), o) == ignoreList->end();
}

// Each collider is one leaf of the walk, so it is offered at most once. On an exact tie a mesh keeps
// the hit, as when meshes were cast ahead of the rest.
void RayCallback::Offer(const Hit& hit) {
  // Hits are stored in walk order here, not by distance.
  if (all_) {
    hits.push_back(hit);
    return;
  }
  // Triangle -1 marks a hit on something other than a mesh. Between two hits of the same kind at
  // equal fractions, the first stays.
  if (found && (hit.fraction > nearest.fraction ||
                (hit.fraction == nearest.fraction && (hit.triangle < 0 || nearest.triangle >= 0))))
    return;
  nearest = hit;
  found = true;
}

// Returns the fraction beyond which hits no longer matter: 0.4 once the nearest hit is at 0.4, but
// still 1 when every collider's hit is wanted.
float RayCallback::Visit(const PhysicsCollider& c, float) {
  const btCollisionObject* o = c.BulletObject();
  if (!rules_.Accepts(o)) return float(Reach());
  if (c.Shape() != ShapeType::Mesh) {
    float t;
    btVector3 n;
    if (RayConvex(o, from_, to_, float(Reach()), t, n)) Offer({o, t, n, -1, {}});
    return float(Reach());
  }
  MeshFrame frame(c);
  Vec3 from = frame.ToLocal(FromBt(from_));
  MeshTree::Hit h;
  if (c.Mesh()->Tree().Raycast(from, frame.ToLocal(FromBt(to_)) - from, float(Reach()), h))
    Offer({o, h.t, ToBt(frame.NormalToWorld(h.normal)), h.triangle,
           c.Mesh()->TextureCoordAt(h.triangle, h.point.x, h.point.y)});
  return float(Reach());
}

bool SweepCallback::Offer(const btCollisionObject* o, btScalar fraction, const btVector3& normal,
                          const btVector3& point) const {
  // Grazing contacts would stop a slide dead without being in its way.
  btVector3 motion = to_ - from_;
  // The limit is relative to the length of the motion: for a motion of 10 along x, a normal whose
  // x is -0.0005 gives -0.005, which is above -0.01 and is refused.
  if (normal.dot(motion) > -1e-3f * motion.length()) return false;
  // out_ belongs to the caller and is shared by the mesh casts and Bullet's sweep, so either can
  // only replace a farther hit.
  if (out_.hit && fraction >= out_.fraction) return false;
  out_ = {true, fraction, normal, point, o};
  return true;
}

void SweepCallback::CastMeshes(const std::vector<PhysicsCollider*>& meshes) {
  if (sphereRadius_ <= 0) return;
  for (const PhysicsCollider* c : meshes) {
    const btCollisionObject* o = c->BulletObject();
    MeshFrame frame(*c);
    if (!frame.Uniform() || !rules_.Accepts(o)) continue;
    Vec3 from = frame.ToLocal(FromBt(from_));
    MeshTree::Hit h;
    // The radius shrinks with the space: 0.5 in a mesh scaled by 2 is 0.25 in its local units.
    float radius = float(sphereRadius_) / frame.scale.x;
    if (c->Mesh()->Tree().SphereCast(from, frame.ToLocal(FromBt(to_)) - from, radius, float(Reach()), h))
      Offer(o, h.t, ToBt(frame.NormalToWorld(h.normal)), ToBt(frame.ToWorld(h.point)));
  }
}

// With a sphere, evenly scaled meshes are turned away whether or not CastMeshes ran, so a sphere
// sweep without that call would miss them.
bool SweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
  if (!rules_.Accepts(proxy)) return false;
  const PhysicsCollider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return sphereRadius_ <= 0 || c->Shape() != ShapeType::Mesh || !MeshFrame(*c).Uniform();
}

btScalar SweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) {
  btVector3 n = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
  // Bullet gives the hit point in world space despite the member's name.
  if (Offer(r.m_hitCollisionObject, r.m_hitFraction * bulletSpan, n, r.m_hitPointLocal))
    m_closestHitFraction = r.m_hitFraction;
  // This limit stays in Bullet's own fractions, while Offer gets them multiplied by bulletSpan. A
  // refused hit leaves it as it was, so a grazing contact does not hide a collider behind it.
  return m_closestHitFraction;
}

void OverlapCallback::TouchMeshes(const std::vector<PhysicsCollider*>& meshes, Vec3 centre, float radius) {
  // From here on needsCollision skips evenly scaled meshes, so this must run before Bullet's
  // contact test or they could be reported by both.
  meshesTouched_ = true;
  for (const PhysicsCollider* c : meshes) {
    if (stopAtFirst_ && !touched.empty()) return;
    const btCollisionObject* o = c->BulletObject();
    MeshFrame frame(*c);
    if (!frame.Uniform() || !rules_.Accepts(o)) continue;
    if (c->Mesh()->Tree().TouchesSphere(frame.ToLocal(centre), radius / frame.scale.x)) touched.push_back(o);
  }
}

bool OverlapCallback::needsCollision(btBroadphaseProxy* proxy) const {
  if (stopAtFirst_ && !touched.empty()) return false;
  if (!rules_.Accepts(proxy)) return false;
  if (!meshesTouched_) return true;
  const PhysicsCollider* c = ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return c->Shape() != ShapeType::Mesh || !MeshFrame(*c).Uniform();
}

btScalar OverlapCallback::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                          const btCollisionObjectWrapper* b, int, int) {
  // Bullet also reports points that are near but still apart; only zero or negative distance is an
  // overlap.
  if (cp.getDistance() > 0) return 0;
  bool probeIsA = a->getCollisionObject() == probe_;
  const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
  // One collider can give several contact points, so it is listed once.
  if (std::find(touched.begin(), touched.end(), other) == touched.end()) touched.push_back(other);
  if (cp.getDistance() < deepest) {
    deepest = cp.getDistance();
    // Bullet's normal points from B towards A, so it is flipped when the probe is B. A touch at
    // exactly zero distance lists the collider but sets no direction.
    pushOut = probeIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
  }
  return 0;
}

}  // namespace engine
