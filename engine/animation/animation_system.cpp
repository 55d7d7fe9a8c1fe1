/*
 * Steps animators, then clip players, then tweens, so a tween writing the same transform as a clip
 * has the last word in a frame. Replacing or cancelling a tween marks it done and leaves it in the
 * list; StepTweens later erases it and runs completion callbacks last, when the list may change
 * freely.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/time/time.h"

namespace engine {

AnimationSystem& AnimationSystem::Get() { return InstallSystem<AnimationSystem>(); }

void AnimationSystem::AfterUpdate() { Step(Time::deltaTime(), Time::unscaledDeltaTime()); }

void AnimationSystem::Step(float dt, float unscaledDt) {
  animators.ForEach([dt](Animator* a) { a->Advance(dt); });
  players.ForEach([dt](AnimationPlayer* p) { p->Advance(dt); });
  StepTweens(dt, unscaledDt);
}

// nextTweenId_ keeps counting, so an id held from before the reset does not match a new tween.
void AnimationSystem::OnReset() {
  animators.Clear();
  players.Clear();
  tweens_.clear();
}

int AnimationSystem::AddTween(Tween t) {
  GameObject* go = t.object.Get();
  // A new tween of the same channel replaces the old one; it starts from where the old one left off.
  auto channel = [](Tween::Kind k) { return k == Tween::Kind::LocalRotation ? 1 : 0; };
  // LocalPosition and Position share channel 0, so one replaces the other. The replaced tween
  // stops where it is and its onComplete is not called.
  for (Tween& o : tweens_)
    if (!o.done && o.object.Get() == go && channel(o.kind) == channel(t.kind)) o.done = true;
  t.id = nextTweenId_++;
  tweens_.push_back(std::move(t));
  return tweens_.back().id;
}

Tween* AnimationSystem::FindTween(int id) {
  for (Tween& t : tweens_)
    if (t.id == id && !t.done) return &t;
  return nullptr;
}

void AnimationSystem::Apply(Tween& t, float f) {
  GameObject* go = t.object.Get();
  if (!go) return;
  Transform& tr = go->transform();
  float e = f >= 1.f ? 1.f : ApplyEase(t.ease, f);
  switch (t.kind) {
    case Tween::Kind::LocalPosition:
      tr.SetLocalPosition(f >= 1.f ? t.toPos : t.fromPos + (t.toPos - t.fromPos) * e);
      break;
    case Tween::Kind::Position:
      tr.SetPosition(f >= 1.f ? t.toPos : t.fromPos + (t.toPos - t.fromPos) * e);
      break;
    case Tween::Kind::LocalRotation:
      tr.SetLocalRotation(f >= 1.f ? t.toRot : Quat::Slerp(t.fromRot, t.toRot, e));
      break;
  }
}

void AnimationSystem::CancelTween(int id, bool complete) {
  Tween* t = FindTween(id);
  if (!t) return;
  // Set before the callback runs, so cancelling the same id from inside it finds nothing.
  t->done = true;
  if (!complete) return;
  Apply(*t, 1.f);
  auto fn = std::move(t->onComplete);  // t may move when the callback adds tweens
  if (fn) fn();
}

int AnimationSystem::CancelTweens(const GameObject* go, bool complete) {
  // Ids are gathered first because a callback may add tweens and move the list; those it adds are
  // not cancelled.
  std::vector<int> ids;
  for (Tween& t : tweens_)
    if (!t.done && t.object.Get() == go) ids.push_back(t.id);
  for (int id : ids) CancelTween(id, complete);
  return static_cast<int>(ids.size());
}

int AnimationSystem::ActiveTweens() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.done && t.object; }));
}

void AnimationSystem::StepTweens(float dt, float unscaledDt) {
  std::vector<std::function<void()>> finished;
  size_t n = tweens_.size();  // tweens added by callbacks start next frame
  for (size_t i = 0; i < n; ++i) {
    Tween& t = tweens_[i];
    if (t.done) continue;
    if (!t.object) { t.done = true; continue; }
    t.elapsed += t.unscaled ? unscaledDt : dt;
    // Duration 0.5 in steps of 0.2 gives 0.4, 0.8 and then 1, where Apply writes the exact target.
    // A duration of 0 finishes on its first step.
    float f = t.duration > 0 ? std::min(1.f, t.elapsed / t.duration) : 1.f;
    Apply(t, f);
    if (f >= 1.f) {
      t.done = true;
      if (t.onComplete) finished.push_back(std::move(t.onComplete));
    }
  }
  std::erase_if(tweens_, [](const Tween& t) { return t.done; });
  for (auto& fn : finished) fn();
}

}  // namespace engine
