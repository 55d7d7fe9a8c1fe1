#pragma once
// The physics of the loaded scenes: one world, stepped at the fixed delta, with the queries the
// game makes of it and the trigger, collision and hit reports it sends to components.
#include <vector>

#include "engine/physics/collider_components.h"
#include "engine/scene/world.h"
#include "engine/scene/engine_system.h"

namespace engine {

struct RaycastHit {
  Vec3 point, normal;
  float distance = 0;
  Collider* collider = nullptr;
  Vec2 textureCoord;
  int triangleIndex = -1;
  GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Collision reports: the other collider and how fast they met.
struct Collision {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vec3 point, normal, relativeVelocity;
};

class Physics : public System {
 public:
  SystemOrder Order() const override { return SystemOrder::Physics; }
  static Physics& Get();
  static PhysicsWorld& World() { return Get().world_; }

  static inline bool queriesHitTriggers = true;
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                            uint32_t layerMask = kAllLayers,
                                            QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit* hit = nullptr,
                         float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, uint32_t layerMask = kAllLayers,
                                              QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool CheckSphere(Vec3 centre, float radius, uint32_t layerMask = kAllLayers,
                          QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true) { World().IgnoreLayerCollision(a, b, ignore); }

  // Bookkeeping for the components.
  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* r);
  void Unregister(Rigidbody* r);
  // A collider going away: the volumes it was in hear OnTriggerExit now, so none keeps it as inside.
  void EndPairsOf(Collider* c);
  // The enabled collider components (the debug view draws them).
  const std::vector<Collider*>& Colliders() const { return colliders_; }

  void FixedStep(float dt) override;
  void OnSceneLoaded(Scene* scene) override;
  // Builds the scene's level colliders again after its geometry was replaced.
  void RebuildLevel(Scene* scene);
  void OnReset() override;

 private:
  friend Physics& InstallSystem<Physics>();
  Physics() = default;
  static QueryFilter Filter(uint32_t mask, QueryTriggerInteraction q);
  static RaycastHit ToHit(const WorldHit& h);
  void Dispatch();
  struct Pair {
    int trigger, other;  // instance ids of the collider components
    bool operator==(const Pair&) const = default;
  };
  PhysicsWorld world_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Pair> inside_;
};

}  // namespace engine
