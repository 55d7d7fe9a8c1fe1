/*
 * Holds the capsule's movement limits, builds the Bullet shapes its sweeps use, and turns a
 * walking velocity into a displacement with gravity added. Position, size, centre and the enabled
 * state are kept in the collider alone and passed through, so the two cannot disagree. Slope
 * limit, step offset and skin width belong to the body, and numbers are checked before they are
 * stored.
 */
#include "engine/physics/character_body.h"

#include <btBulletCollisionCommon.h>

#include "engine/base/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// Rejects NaN, infinities and negatives. The setters pass the present value as the fallback, so a
// bad number leaves the setting as it was.
float ValidOr(float value, float fallback, const char* what) {
  if (IsFinite(value) && value >= 0) return value;
  Log::Warning("CharacterBody: {} must be a number of zero or more, got {}", what, value);
  return fallback;
}
}  // namespace

CharacterBody::CharacterBody(PhysicsWorld& world, CharacterHandle handle, PhysicsCollider& collider, const CharacterDesc& d)
    : world_(world),
      handle_(handle),
      collider_(collider),
      slopeLimit_(std::clamp(ValidOr(d.slopeLimit, 45.f, "slope limit"), 0.f, 90.f)),
      stepOffset_(ValidOr(d.stepOffset, 0.3f, "step offset")),
      skinWidth_(ValidOr(d.skinWidth, 0.02f, "skin width")),
      probe_(std::make_unique<btCollisionObject>()) {
  EnsureSweepShape();
}

// Defined here because the owned Bullet types are only forward declared in the header, and
// deleting them needs their full definitions.
CharacterBody::~CharacterBody() = default;

ColliderHandle CharacterBody::GetCollider() const { return collider_.Handle(); }

Vec3 CharacterBody::Position() const { return collider_.Position(); }
void CharacterBody::SetPosition(Vec3 position) { collider_.SetPosition(position); }
float CharacterBody::Height() const { return collider_.Height(); }
float CharacterBody::Radius() const { return collider_.Radius(); }
Vec3 CharacterBody::Center() const { return collider_.Center(); }
void CharacterBody::SetCenter(Vec3 center) { collider_.SetCenter(center); }
bool CharacterBody::IsEnabled() const { return collider_.IsEnabled(); }
void CharacterBody::SetEnabled(bool enabled) { collider_.SetEnabled(enabled); }

void CharacterBody::SetHeight(float height) { collider_.SetHeight(ValidOr(height, Height(), "height")); }
void CharacterBody::SetRadius(float radius) { collider_.SetRadius(ValidOr(radius, Radius(), "radius")); }
void CharacterBody::SetSlopeLimit(float degrees) {
  slopeLimit_ = std::clamp(ValidOr(degrees, slopeLimit_, "slope limit"), 0.f, 90.f);
}
void CharacterBody::SetStepOffset(float offset) { stepOffset_ = ValidOr(offset, stepOffset_, "step offset"); }
void CharacterBody::SetSkinWidth(float width) { skinWidth_ = ValidOr(width, skinWidth_, "skin width"); }

void CharacterBody::EnsureSweepShape() {
  // The sizes are forced into a valid capsule: a radius of at least 0.001 and a height of no less
  // than two radii, at which point it is a sphere.
  float radius = std::max(std::abs(Radius()), 1e-3f);
  float height = std::max(std::abs(Height()), 2.f * radius);
  // The built sizes start at -1, which no clamped radius can equal, so the first call always
  // builds.
  if (radius == builtRadius_ && height == builtHeight_ && skinWidth_ == builtSkin_) return;
  // Bullet's capsule height is the distance between its two sphere centres. Height 2, radius 0.5
  // and skin 0.02 give a radius of 0.52 and a middle of 1, so 2.04 end to end.
  sweepShape_ = std::make_unique<btCapsuleShape>(radius + skinWidth_, height - 2.f * radius);
  footShape_ = std::make_unique<btSphereShape>(radius + skinWidth_);
  // The probe holds a plain pointer, and the shape it had was freed just above, so it must be
  // given the new one before any use.
  probe_->setCollisionShape(sweepShape_.get());
  builtRadius_ = radius;
  builtHeight_ = height;
  builtSkin_ = skinWidth_;
}

CollisionFlags CharacterBody::SimpleMove(Vec3 velocity, float dt) {
  // A frame with no game time (the one that ends a pause) moves nothing and is no mistake.
  if (dt == 0 && IsFinite(velocity)) return {};
  if (!IsFinite(velocity) || !IsFinite(dt) || dt <= 0) {
    Log::Warning("CharacterBody: SimpleMove needs a finite velocity and a positive time");
    return {};
  }
  // Returns before gravity is added, so a disabled body does not build up fall speed.
  if (!IsEnabled()) return Move({}, dt);
  if (grounded_) fallSpeed_ = 0;
  // Gravity is added even on the ground, so each call presses down a little: at -9.81 and a dt of
  // 0.02 that is about 0.004 units, which lets the move meet the floor again.
  fallSpeed_ += world_.Gravity().y * dt;
  return Move({velocity.x * dt, fallSpeed_ * dt, velocity.z * dt}, dt);
}

}  // namespace engine
