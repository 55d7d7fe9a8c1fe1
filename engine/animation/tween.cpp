/*
 * Turns calls on a transform into tween records and hands them to the AnimationSystem, which finds
 * them again by id. A handle keeps just that id and asks the system afresh on each call, so once
 * its tween is gone IsActive is false and the setters do nothing.
 */
#include "engine/animation/tween.h"

#include "engine/animation/animation_system.h"
#include "engine/scene/transform.h"

namespace engine {

// Clamping first keeps a last frame that overshoots at exactly 1. OutQuad at 0.5 gives 0.5 * 1.5 =
// 0.75; InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75, its two halves meeting at 0.5.
float ApplyEase(TweenEase ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case TweenEase::Linear: return t;
    case TweenEase::OutQuad: return t * (2.f - t);
    case TweenEase::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
  }
  return t;
}

bool TweenHandle::IsActive() const { return AnimationSystem::Get().FindTween(id_) != nullptr; }

void TweenHandle::Cancel(bool complete) const { AnimationSystem::Get().CancelTween(id_, complete); }

// A tween holds one callback, so a second call replaces the first.
const TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) const {
  if (Tween* t = AnimationSystem::Get().FindTween(id_)) t->onComplete = std::move(fn);
  return *this;
}

const TweenHandle& TweenHandle::SetEase(TweenEase ease) const {
  if (Tween* t = AnimationSystem::Get().FindTween(id_)) t->ease = ease;
  return *this;
}

const TweenHandle& TweenHandle::SetUnscaled(bool unscaled) const {
  if (Tween* t = AnimationSystem::Get().FindTween(id_)) t->unscaled = unscaled;
  return *this;
}

namespace {
TweenHandle Start(Transform& tr, Tween::Kind kind, float seconds, Vec3 fromPos, Vec3 toPos, Quat fromRot = {},
                  Quat toRot = {}) {
  Tween t;
  t.kind = kind;
  t.object = Ref<GameObject>(tr.gameObject());
  t.duration = seconds;
  t.fromPos = fromPos;
  t.toPos = toPos;
  t.fromRot = fromRot;
  // The target may come in with a length other than 1, and only a unit quaternion is a pure
  // rotation.
  t.toRot = toRot.Normalized();
  return TweenHandle(AnimationSystem::Get().AddTween(std::move(t)));
}
}  // namespace

// The start value is read here, at the call, not when the tween first moves.
TweenHandle Tweens::MoveLocal(Transform& tr, Vec3 target, float seconds) {
  return Start(tr, Tween::Kind::LocalPosition, seconds, tr.localPosition(), target);
}

TweenHandle Tweens::Move(Transform& tr, Vec3 target, float seconds) {
  return Start(tr, Tween::Kind::Position, seconds, tr.position(), target);
}

TweenHandle Tweens::RotateLocal(Transform& tr, Quat target, float seconds) {
  return Start(tr, Tween::Kind::LocalRotation, seconds, {}, {}, tr.localRotation(), target);
}

int Tweens::CancelAll(Transform& tr, bool complete) { return AnimationSystem::Get().CancelTweens(tr.gameObject(), complete); }

int Tweens::ActiveCount() { return AnimationSystem::Get().ActiveTweens(); }

}  // namespace engine
