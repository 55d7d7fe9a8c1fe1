/*
 * Carries a body's description into its Bullet object and turns requests for velocity, force and
 * explosions into Bullet calls. desc_ holds the wanted settings and Apply copies mass and gravity
 * from it, so setters change desc_ first. Mass changes on dynamic bodies and switches between
 * kinematic and dynamic go through the collider's Reinsert. Calls that push a body also wake it,
 * since Bullet does not move a sleeping one.
 */
#include "engine/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

ColliderHandle RigidBody::GetCollider() const { return collider_.Handle(); }

void RigidBody::Apply() {
  btRigidBody& o = *collider_.object_;
  btVector3 inertia(0, 0, 0);
  o.getCollisionShape()->calculateLocalInertia(desc_.mass, inertia);
  // Mass comes before gravity because Bullet's setGravity turns the acceleration into a force
  // using the mass already set.
  o.setMassProps(desc_.mass, inertia);
  o.updateInertiaTensor();
  // A small thing falls farther in one step than it is thick and would pass through a floor:
  // past that speed its fall is swept with a sphere that fits inside it.
  btVector3 low, high;
  o.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
  btVector3 half = (high - low) * 0.5f;
  // These are half extents: a box 0.2 thick gives 0.1, so sweeping starts when a step moves it
  // more than 0.1, with a sphere of radius 0.09.
  btScalar thinnest = std::min(half.x(), std::min(half.y(), half.z()));
  if (thinnest > 0) {
    o.setCcdMotionThreshold(thinnest);
    o.setCcdSweptSphereRadius(thinnest * 0.9f);
  }
  if (desc_.useGravity) {
    o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    o.setGravity(ToBt(collider_.world_.Gravity()));
  } else {
    // Without this flag Bullet would write the world's gravity over the zero below when the body
    // is added to the world.
    o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o.setGravity(btVector3(0, 0, 0));
  }
}

void RigidBody::SetMass(float mass) {
  if (!IsFinite(mass) || mass <= 0) return Log::Warning("RigidBody: mass must be above zero, got {}", mass);
  desc_.mass = mass;
  // A kinematic body only stores the mass, which stays in desc_ for when it turns dynamic.
  if (!IsKinematic()) collider_.Reinsert([] {});
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic == desc_.isKinematic) return;
  // The pose kept for kinematic bodies is the one the simulation has reached.
  collider_.desc_.position = collider_.Position();
  collider_.desc_.rotation = collider_.Rotation();
  collider_.Reinsert([&] { desc_.isKinematic = kinematic; });
  // Bullet derives a kinematic body's velocity from the gap between these two transforms; making
  // them equal keeps an old gap from showing up as speed.
  collider_.object_->setInterpolationWorldTransform(collider_.object_->getWorldTransform());
}

void RigidBody::SetUseGravity(bool on) {
  if (on == desc_.useGravity) return;
  desc_.useGravity = on;
  if (!IsKinematic() && collider_.inBullet_) {
    Apply();
    // A body asleep in place would not react to the new gravity.
    collider_.object_->activate(true);
  }
}

Vec3 RigidBody::Velocity() const { return FromBt(collider_.object_->getLinearVelocity()); }
Vec3 RigidBody::AngularVelocity() const { return FromBt(collider_.object_->getAngularVelocity()); }
Vec3 RigidBody::CenterOfMass() const { return FromBt(collider_.object_->getWorldTransform().getOrigin()); }
bool RigidBody::IsSleeping() const { return collider_.object_->getActivationState() == ISLAND_SLEEPING; }
void RigidBody::WakeUp() { collider_.object_->activate(true); }

void RigidBody::SetVelocity(Vec3 v) {
  if (IsKinematic() || !IsFinite(v)) return;
  collider_.object_->setLinearVelocity(ToBt(v));
  WakeUp();
}

void RigidBody::SetAngularVelocity(Vec3 v) {
  // A NaN or infinite value would spread through the solver, so it is dropped here without a
  // warning.
  if (IsKinematic() || !IsFinite(v)) return;
  collider_.object_->setAngularVelocity(ToBt(v));
  WakeUp();
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  if (IsKinematic()) return;
  if (!IsFinite(force)) return Log::Warning("RigidBody: force is not finite, ignored");
  btRigidBody& o = *collider_.object_;
  switch (mode) {
    case ForceMode::Force: o.applyCentralForce(ToBt(force)); break;
    // Bullet divides forces by mass, so multiplying first cancels it: acceleration 3 on mass 2 is
    // force 6.
    case ForceMode::Acceleration: o.applyCentralForce(ToBt(force * desc_.mass)); break;
    case ForceMode::Impulse: o.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: o.setLinearVelocity(o.getLinearVelocity() + ToBt(force)); break;
  }
  WakeUp();
}

void RigidBody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier, ForceMode mode) {
  if (IsKinematic() || !collider_.IsEnabled()) return;
  if (!IsFinite(force) || !IsFinite(centre) || !IsFinite(radius) || !IsFinite(upwardsModifier))
    return Log::Warning("RigidBody: explosion values are not finite, ignored");
  std::optional<Vec3> nearest = collider_.world_.ClosestPoint(collider_.Handle(), centre);
  // A centre inside a solid shape is its own nearest point, so the distance is 0 and the push has
  // full strength.
  float distance = nearest ? Distance(*nearest, centre) : 0.f;
  float falloff = 1.f;
  if (radius > 0) {
    if (distance > radius) return;
    // With force 100, radius 4 and distance 1 the fall-off is 0.75 and the push is 75.
    falloff = 1.f - distance / radius;
  }
  Vec3 apparent = centre - Vec3::Up() * upwardsModifier;
  Vec3 direction = (CenterOfMass() - apparent).Normalized();
  // The apparent centre can coincide with the centre of mass, which leaves no direction to push
  // in.
  if (direction == Vec3::Zero()) direction = Vec3::Up();
  AddForce(direction * (force * falloff), mode);
}

}  // namespace engine

