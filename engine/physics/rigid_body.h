#pragma once
// A rigid body on one collider: dynamic (simulated) or kinematic (follows the collider's pose).
#include "engine/base/math.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsCollider;

struct RigidBodyDesc {
  float mass = 1.f;
  bool isKinematic = false;
  bool useGravity = true;
};

class RigidBody {
 public:
  ColliderHandle GetCollider() const;

  float Mass() const { return desc_.mass; }
  // Must be finite and above zero; other values are refused with a warning.
  void SetMass(float mass);
  bool IsKinematic() const { return desc_.isKinematic; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return desc_.useGravity; }
  void SetUseGravity(bool on);

  // A kinematic body's velocity is the one Bullet derived from its last move.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  Vec3 AngularVelocity() const;  // radians per second
  void SetAngularVelocity(Vec3 velocity);
  Vec3 CenterOfMass() const;      // world space
  bool IsSleeping() const;
  void WakeUp();

  // Kinematic bodies ignore forces.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // Pushes away from centre with `force` scaled by 1 - d / radius, where d is the distance from centre
  // to the collider's closest point (no effect beyond radius; radius <= 0 means no fall-off).
  // upwardsModifier moves the apparent centre that far down, so the push also lifts.
  void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

 private:
  friend class PhysicsCollider;
  friend class PhysicsWorld;
  RigidBody(PhysicsCollider& collider, const RigidBodyDesc& desc) : collider_(collider), desc_(desc) {}
  void Apply();  // pushes mass, gravity and flags to Bullet; only while out of the Bullet world

  PhysicsCollider& collider_;
  RigidBodyDesc desc_;
};

}  // namespace engine
