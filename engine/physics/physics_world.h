#pragma once
// The physics world: colliders, rigid bodies, character bodies, queries, and the events of each step.
//
// Events are made by Step and stay readable until the next Step. Trigger pairs give Enter once,
// Stay on every step while they overlap and Exit once, and only when at least one side HasBody().
// Removing or disabling a collider, or turning a trigger solid, ends its pairs with an Exit on the
// next Step (the event's user fields keep the values the collider had); if it overlaps again by
// then, that same Step gives a fresh Enter after the Exit.
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/character_body.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_tree.h"
#include "engine/physics/handle_pool.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/pair_tracker.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
struct btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btConvexShape;
class btVector3;

namespace engine {

struct RayCallback;
struct SweepCallback;

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // An invalid handle, with the reason logged, when the description cannot make a collider.
  ColliderHandle CreateCollider(ColliderDesc desc);
  void RemoveCollider(ColliderHandle h);  // a character's collider goes with RemoveCharacter only
  PhysicsCollider* Get(ColliderHandle h) const { return colliders_.Get(h); }

  // Dynamic bodies need a box, sphere or capsule; triangle meshes can only be kinematic.
  RigidBody* AttachRigidBody(ColliderHandle h, const RigidBodyDesc& desc = {});
  void DetachRigidBody(ColliderHandle h);

  CharacterHandle CreateCharacter(const CharacterDesc& desc);
  void RemoveCharacter(CharacterHandle h);
  CharacterBody* Get(CharacterHandle h) const { return characters_.Get(h); }

  // Colliders on layers a and b stop colliding, overlapping triggers and meeting character bodies.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  const LayerMatrix& Layers() const { return layers_; }
  void SetGravity(Vec3 gravity);
  Vec3 Gravity() const;

  // Advances dynamic bodies by fixedDt, moves kinematic ones to their poses and makes the events.
  void Step(float fixedDt);
  const std::vector<TriggerEvent>& TriggerEvents() const { return triggerEvents_; }
  const std::vector<CollisionEvent>& CollisionEvents() const { return collisionEvents_; }

  // Queries see enabled colliders on the mask's layers; a zero or non-finite direction finds nothing.
  // A ray or sphere that starts inside a collider does not hit it. Triangle meshes are two-sided
  // surfaces; rays and spheres meet them through the meshes' own trees. Rays find their colliders
  // through the world's own tree and solve boxes, spheres and capsules exactly; spheres sweep the
  // rest through Bullet.
  std::optional<WorldHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                    QueryFilter filter = {}) const;
  // One hit per collider, nearest first.
  std::vector<WorldHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                     QueryFilter filter = {}) const;
  // Colliders the sphere already overlaps where it starts are not hits.
  std::optional<WorldHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = kInfinity,
                                       QueryFilter filter = {}) const;
  std::vector<ColliderHandle> OverlapSphere(Vec3 centre, float radius, QueryFilter filter = {}) const;
  bool CheckSphere(Vec3 centre, float radius, QueryFilter filter = {}) const;
  // The point of the collider nearest to point (point itself when inside a solid shape);
  // nothing for a stale handle or a disabled collider.
  std::optional<Vec3> ClosestPoint(ColliderHandle h, Vec3 point) const;

 private:
  friend class PhysicsCollider;
  friend class RigidBody;
  friend class CharacterBody;
  struct PairFilter;

  ColliderHandle MakeCollider(ColliderDesc desc, bool character);
  void DestroyCollider(ColliderHandle h);
  bool PairWanted(const PhysicsCollider& a, const PhysicsCollider& b) const;
  void Insert(PhysicsCollider& c);
  void Extract(PhysicsCollider& c);
  void Moved(PhysicsCollider& c, const Bounds& before);
  void Retrack(const PhysicsCollider& c);
  void RetrackMovingBodies();
  void WakeBodiesIn(const Bounds& box);
  void ForgetPairs(ColliderHandle h);
  void GatherPairs();
  struct RayCast;
  bool PrepareRay(Vec3 origin, Vec3 direction, float maxDistance, RayCast& ray) const;
  float ReachFrom(Vec3 origin) const;
  std::vector<const btCollisionObject*> SphereOverlaps(Vec3 centre, float radius, QueryFilter filter,
                                                       bool stopAtFirst) const;
  void CastRayInto(RayCallback& cb, const btVector3& from, const btVector3& to) const;
  void SweepInto(const btConvexShape& shape, SweepCallback& cb, const btVector3& from, const btVector3& to) const;
  btDiscreteDynamicsWorld& Bullet() const { return *dynamics_; }

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<PairFilter> pairFilter_;
  HandlePool<PhysicsCollider, ColliderHandle> colliders_;
  HandlePool<CharacterBody, CharacterHandle> characters_;
  std::vector<PhysicsCollider*> meshes_;  // triangle-mesh colliders in Bullet, swept through their own trees
  // Every collider in Bullet, for rays; leaves_ holds each one's leaf by its handle's index.
  ColliderTree rayTree_;
  std::vector<int> leaves_;
  std::vector<ColliderHandle> wereAwake_;  // dynamic bodies awake as a step began
  LayerMatrix layers_;

  struct ContactInfo {
    Vec3 point;
    Vec3 normal;
    Vec3 relativeVelocity;
  };
  PairTracker triggerPairs_;
  PairTracker contactPairs_;
  std::vector<TrackedPair> stepTriggerPairs_;
  std::vector<TrackedPair> stepContactPairs_;
  std::vector<ContactInfo> stepContacts_;
  std::vector<TriggerEvent> triggerEvents_;
  std::vector<CollisionEvent> collisionEvents_;
};

}  // namespace engine
