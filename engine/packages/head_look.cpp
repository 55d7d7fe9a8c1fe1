/*
 * Each LateUpdate works out a limited aim in world space and turns the head toward it by a bounded
 * step, measuring from the resting rotation recorded at Start.
 */
#include "engine/packages/head_look.h"

#include <algorithm>

#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

namespace engine {

Transform& HeadLook::Head() const {
  GameObject* h = head.Get();
  return h ? h->transform() : transform();
}

// Stored relative to the parent, so the resting direction turns with the body.
void HeadLook::Start() { restLocal_ = Head().localRotation(); }

Quat HeadLook::WantedRotation() const {
  Transform& h = Head();
  const Transform* parent = h.parent();
  Quat rest = parent ? parent->rotation() * restLocal_ : restLocal_;
  GameObject* target = followTarget.Get();
  if (!target || weight <= 0) return rest;
  Vec3 to = target->transform().position() + targetOffset - h.position();
  if (to.SqrLength() < 1e-8f) return rest;
  Quat aim = Quat::LookRotation(to.Normalized(), rest * Vec3::Up());
  // The neck: no further than maxAngle from rest, then blended by the weight.
  float angle = Quat::Angle(rest, aim);
  // An aim 100 degrees off rest with maxAngle 70 is slerped by 0.7 to 70 degrees; a weight of 0.5
  // then halves that to 35.
  if (angle > maxAngle && angle > 1e-4f) aim = Quat::Slerp(rest, aim, std::max(0.f, maxAngle) / angle);
  return Quat::Slerp(rest, aim, std::clamp(weight, 0.f, 1.f));
}

void HeadLook::LateUpdate() {
  if (weight <= 0) return;  // the pose is the animation's alone
  Transform& h = Head();
  Quat want = WantedRotation();
  h.SetRotation(Quat::RotateTowards(h.rotation(), want, std::max(0.f, turnSpeed) * Time::deltaTime()));
}

MURK_REGISTER(HeadLook)

}  // namespace engine
