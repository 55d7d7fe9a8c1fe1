/*
 * Keeps one Bullet rigid body in step with a collider's description. desc_ holds the settings, and
 * also the pose unless a dynamic body drives the collider, in which case Bullet's transform is the
 * source. Changes to shape, layer, trigger state, enabling or mark run inside Reinsert, while a
 * pose change is written directly and announced to the world. ApplyBulletState derives mass, flags
 * and sleeping from the current role.
 */
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/base/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

PhysicsCollider::PhysicsCollider(PhysicsWorld& world, ColliderHandle handle, ColliderDesc desc)
    : user(desc.user), userId(desc.userId), world_(world), handle_(handle), desc_(std::move(desc)) {
  shape_ = BuildShape(desc_);
  // Zero mass makes the object static at first, and without a motion state its pose is written
  // straight to the Bullet object.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape_.shape);
  object_ = std::make_unique<btRigidBody>(info);
  // Leads from a Bullet object back to its collider.
  object_->setUserPointer(this);
  object_->setWorldTransform(ObjectTransform());
  object_->setInterpolationWorldTransform(object_->getWorldTransform());
}

PhysicsCollider::~PhysicsCollider() = default;

btTransform PhysicsCollider::ObjectTransform() const {
  // The offset is in local space, so it turns with the collider. With position (5,0,0), offset
  // (0,1,0) and a quarter turn about z, the Bullet origin is (4,0,0); Position() subtracts the
  // same turned offset to get (5,0,0) back.
  return ToBt(desc_.position + desc_.rotation * shape_.offset, desc_.rotation);
}

bool PhysicsCollider::IsDynamic() const { return body_ && !body_->IsKinematic(); }

Vec3 PhysicsCollider::Position() const {
  if (!IsDynamic()) return desc_.position;
  const btTransform& t = object_->getWorldTransform();
  return FromBt(t.getOrigin()) - Rotation() * shape_.offset;
}

Quat PhysicsCollider::Rotation() const {
  if (!IsDynamic()) return desc_.rotation;
  return FromBt(object_->getWorldTransform().getRotation()).Normalized();
}

void PhysicsCollider::SetPose(Vec3 position, Quat rotation) {
  if (!IsFinite(position) || !IsFinite(rotation)) {
    Log::Warning("PhysicsCollider: pose is not finite, ignored");
    return;
  }
  // Must be read before the transform changes, since the world is told both where the collider was
  // and that it moved.
  Bounds before = WorldBounds();
  desc_.position = position;
  // A character capsule stays upright, so the requested rotation is dropped.
  desc_.rotation = character_ ? Quat::Identity() : rotation.Normalized();
  btTransform t = ObjectTransform();
  object_->setWorldTransform(t);
  // Kinematic bodies keep last step's transform so Bullet can derive the velocity they push with.
  bool kinematic = character_ || (body_ && body_->IsKinematic());
  if (!kinematic) object_->setInterpolationWorldTransform(t);
  // A sleeping body would otherwise hang at its new place instead of being simulated.
  if (IsDynamic()) object_->activate(true);
  world_.Moved(*this, before);
}

void PhysicsCollider::Leave() { world_.Extract(*this); }

void PhysicsCollider::Rejoin() {
  // A disabled collider still takes edits to its description but is not put back into the world.
  if (desc_.enabled) world_.Insert(*this);
}

void PhysicsCollider::RebuildShape() {
  // Read before anything changes: for a dynamic body desc_ may hold an old pose, and Position()
  // depends on the offset of the current shape.
  Vec3 position = Position();
  Quat rotation = Rotation();
  Reinsert([&] {
    BuiltShape next = BuildShape(desc_);
    object_->setCollisionShape(next.shape);
    shape_ = std::move(next);  // the old shape goes only once Bullet no longer points at it
    // Stored so that ObjectTransform, now using the new shape's offset, leaves the collider's own
    // origin where it was.
    desc_.position = position;
    desc_.rotation = rotation;
    object_->setWorldTransform(ObjectTransform());
    object_->setInterpolationWorldTransform(object_->getWorldTransform());
  });
}

template <typename T>
void PhysicsCollider::ChangeShape(T& field, T value, const char* what) {
  // Checked before the write, because field refers into desc_ and a bad value there would reach
  // every later rebuild.
  if (!IsFinite(value)) return Log::Warning("PhysicsCollider: {} is not finite, ignored", what);
  field = value;
  RebuildShape();
}

void PhysicsCollider::SetScale(Vec3 scale) {
  if (character_) return Log::Warning("PhysicsCollider: a character body is not scaled; set its height and radius");
  ChangeShape(desc_.scale, scale, "scale");
}

void PhysicsCollider::SetCenter(Vec3 center) { ChangeShape(desc_.center, center, "centre"); }
void PhysicsCollider::SetSize(Vec3 size) { ChangeShape(desc_.size, size, "size"); }
void PhysicsCollider::SetRadius(float radius) { ChangeShape(desc_.radius, radius, "radius"); }
void PhysicsCollider::SetHeight(float height) { ChangeShape(desc_.height, height, "height"); }

void PhysicsCollider::SetDirection(int axis) {
  if (axis < 0 || axis > 2) return Log::Warning("PhysicsCollider: capsule direction {} is not 0, 1 or 2, ignored", axis);
  if (character_) return Log::Warning("PhysicsCollider: a character body stays upright");
  desc_.direction = axis;
  RebuildShape();
}

void PhysicsCollider::SetTrigger(bool trigger) {
  if (trigger == desc_.isTrigger) return;
  // Comes after the equality test, so setting the same value again leaves the pairs alone.
  world_.ForgetPairs(handle_);
  Reinsert([&] { desc_.isTrigger = trigger; });
}

void PhysicsCollider::SetEnabled(bool enabled) {
  if (enabled == desc_.enabled) return;
  if (!enabled) world_.ForgetPairs(handle_);
  // Rejoin reads desc_.enabled, so the value set here decides whether the collider returns to the
  // world.
  Reinsert([&] { desc_.enabled = enabled; });
}

void PhysicsCollider::SetLayer(int layer) {
  if (!LayerMatrix::IsValidLayer(layer)) return Log::Warning("PhysicsCollider: layer {} is outside 0..31, ignored", layer);
  if (layer == desc_.layer) return;
  Reinsert([&] { desc_.layer = layer; });  // Bullet filters pairs only when they form
}

void PhysicsCollider::SetBodyMark(bool mark) {
  if (mark == bodyMark_) return;
  Reinsert([&] { bodyMark_ = mark; });
}

const btCollisionObject* PhysicsCollider::BulletObject() const { return object_.get(); }

Bounds PhysicsCollider::WorldBounds() const {
  btVector3 mn, mx;
  object_->getCollisionShape()->getAabb(object_->getWorldTransform(), mn, mx);
  return {FromBt(mn), FromBt(mx)};
}

void PhysicsCollider::ApplyBulletState() {
  bool kinematic = character_ || (body_ && body_->IsKinematic());
  bool dynamic = IsDynamic();
  if (dynamic) {
    body_->Apply();
  } else {
    // Clears what a dynamic body leaves behind, so a collider that becomes static or kinematic
    // does not keep its old mass and motion.
    object_->setMassProps(0, btVector3(0, 0, 0));
    object_->setLinearVelocity(btVector3(0, 0, 0));
    object_->setAngularVelocity(btVector3(0, 0, 0));
    stepStartVelocity_ = {};
  }
  const int owned = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                    btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_CHARACTER_OBJECT;
  // Only the four flags decided here are cleared; others set on the object survive. This follows
  // the mass change because Bullet's setMassProps itself sets or clears the static flag.
  int flags = object_->getCollisionFlags() & ~owned;
  // Kinematic wins over static, and a dynamic body gets neither. A trigger without a body ends up
  // static with no contact response.
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else if (!dynamic) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (character_) flags |= btCollisionObject::CF_CHARACTER_OBJECT;
  if (desc_.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object_->setCollisionFlags(flags);
  // Triggers and moved bodies never sleep, so their pairs are looked at on every step.
  object_->forceActivationState(kinematic || desc_.isTrigger ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  // Restarts the countdown to sleep. The state above is forced because Bullet's ordinary setter
  // does not leave DISABLE_DEACTIVATION, which would keep a former trigger awake for good.
  object_->setDeactivationTime(0);
}

}  // namespace engine
