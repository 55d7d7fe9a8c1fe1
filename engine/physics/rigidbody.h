#pragma once
// A body the physics moves: dynamic (forces, gravity) or kinematic (moved by its transform).
#include "engine/physics/collider_components.h"

namespace engine {

MURK_ENUM(ForceModeName, Force, Acceleration, Impulse, VelocityChange)

class Rigidbody : public Component {
  MURK_COMPONENT(Rigidbody, Component)
 public:
  MURK_FIELD(float, mass) = 1.0f;
  MURK_FIELD(bool, useGravity) = true;
  MURK_FIELD(bool, isKinematic) = false;

  Vec3 velocity() const;
  void SetVelocity(Vec3 v);
  MURK_OP(SetVelocity)
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 v);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddImpulse(Vec3 impulse) { AddForce(impulse, ForceMode::Impulse); }
  MURK_OP(AddImpulse)
  void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);
  void MovePosition(Vec3 p);
  void WakeUp();

  RigidBody* Body() const;
  Collider* AttachedCollider() const { return collider_.Get(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Called by the physics system each step: attaches to the object's collider, pushes settings.
  void Sync();
  // After the step: a dynamic body moves its object.
  void WriteBack();

 private:
  void Detach();
  Ref<Collider> collider_;
  float syncedMass_ = -1;
  bool syncedGravity_ = true, syncedKinematic_ = false;
};

}  // namespace engine
