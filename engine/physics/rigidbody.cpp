/*
 * Links a scene component to the physics body on one of its object's colliders. Sync attaches the
 * body when there is none and otherwise pushes only the settings that differ from the synced
 * copies; WriteBack brings the simulated pose back. Velocity and force calls run Sync first, so
 * they can reach a body that no step has attached yet.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

// Looked up on every call, because the collider, its physics object or the body may have gone;
// callers must accept null.
RigidBody* Rigidbody::Body() const {
  Collider* c = collider_.Get();
  PhysicsCollider* b = c ? c->Body() : nullptr;
  return b ? b->Body() : nullptr;
}

Vec3 Rigidbody::velocity() const {
  RigidBody* b = Body();
  return b ? b->Velocity() : Vec3{};
}

void Rigidbody::SetVelocity(Vec3 v) {
  Sync();
  if (RigidBody* b = Body()) b->SetVelocity(v);
}

Vec3 Rigidbody::angularVelocity() const {
  RigidBody* b = Body();
  return b ? b->AngularVelocity() : Vec3{};
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
  Sync();
  if (RigidBody* b = Body()) b->SetAngularVelocity(v);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  Sync();
  if (RigidBody* b = Body()) b->AddForce(force, mode);
}

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
  Sync();
  if (RigidBody* b = Body()) b->AddExplosionForce(force, centre, radius, upwardsModifier, mode);
}

void Rigidbody::MovePosition(Vec3 p) { transform().SetPosition(p); }

void Rigidbody::WakeUp() {
  if (RigidBody* b = Body()) b->WakeUp();
}

// Clearing the reference makes a second call harmless, as when OnDestroy follows OnDisable.
void Rigidbody::Detach() {
  Collider* c = collider_.Get();
  if (c && c->Handle().IsValid()) Physics::World().DetachRigidBody(c->Handle());
  collider_.Reset();
}

void Rigidbody::OnEnable() { Physics::Get().Register(this); }

void Rigidbody::OnDisable() {
  Detach();
  Physics::Get().Unregister(this);
}

void Rigidbody::OnDestroy() {
  Detach();
  Physics::Get().Unregister(this);
}

void Rigidbody::Sync() {
  if (!isActiveAndEnabled()) return;
  Collider* c = collider_.Get();
  if (c && !c->Handle().IsValid()) {  // its collider went away
    collider_.Reset();
    c = nullptr;
  }
  if (!c) {
    for (Collider* candidate : gameObject()->GetComponents<Collider>()) {
      // A character's collider cannot carry a rigid body, and one without a valid handle has
      // nothing to attach to yet.
      if (dynamic_cast<CharacterController*>(candidate) || !candidate->Handle().IsValid()) continue;
      if (Physics::World().AttachRigidBody(candidate->Handle(), {mass, isKinematic, useGravity})) {
        collider_ = Ref<Collider>(candidate);
        syncedMass_ = mass;
        syncedGravity_ = useGravity;
        syncedKinematic_ = isKinematic;
      }
      // Only the first suitable collider is tried. If attaching fails, collider_ stays empty and
      // the next Sync tries again.
      break;
    }
    return;
  }
  RigidBody* b = Body();
  if (!b) return;
  // A mass of zero or less is not pushed and the synced value stays, so going from 1 to 0 to 5
  // sends only the 5.
  if (mass != syncedMass_ && mass > 0) b->SetMass(syncedMass_ = mass);
  if (useGravity != syncedGravity_) b->SetUseGravity(syncedGravity_ = useGravity);
  if (isKinematic != syncedKinematic_) b->SetKinematic(syncedKinematic_ = isKinematic);
}

void Rigidbody::WriteBack() {
  Collider* c = collider_.Get();
  PhysicsCollider* b = c ? c->Body() : nullptr;
  // Kinematic bodies are skipped because their pose comes from the object, not from the
  // simulation.
  if (b && b->IsDynamic()) c->AcceptPoseFromWorld();
}

MURK_REGISTER(Rigidbody)

}  // namespace engine
