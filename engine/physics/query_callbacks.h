#pragma once
// Query callbacks that apply our layer masks, trigger choice and exclusions. Sweeps go through Bullet,
// which hands triangle meshes to needsCollision to be cast through their own trees and passed over.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/physics/collider_tree.h"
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

// The nearest ray hit, or with `all` the nearest of each collider, from the colliders a ColliderTree
// walk hands over: boxes, spheres and capsules are solved exactly, triangle meshes through their trees.
struct RayCallback : ColliderTree::Visitor {
  struct Hit {
    const btCollisionObject* object;
    btScalar fraction;
    btVector3 normal;
    int triangle = -1;
    Vec2 textureCoord;
  };
  RayCallback(const QueryRules& rules, bool all, const btVector3& from, const btVector3& to)
      : rules_(rules), all_(all), from_(from), to_(to) {}
  btScalar Reach() const { return !all_ && found ? nearest.fraction : 1; }
  float Visit(const PhysicsCollider& collider, float reach) override;
  bool found = false;
  Hit nearest{};
  std::vector<Hit> hits;

 private:
  void Offer(const Hit& hit);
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
  // For a sphere probe: evenly scaled meshes are tested first through their own trees, and then left
  // out of Bullet's test, which would work out a contact for every triangle in reach. Gives no way out.
  void TouchMeshes(const std::vector<PhysicsCollider*>& meshes, Vec3 centre, float radius);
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
  bool meshesTouched_ = false;
};

}  // namespace engine
