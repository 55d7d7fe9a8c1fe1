#pragma once
// Moves and turns a transform to a local target over a time, ending exactly on the target.
//
//   Tweens::MoveLocal(item->transform(), Vec3::Zero(), 0.5f).OnComplete([this] { ... });
//
// A new move (or rotation) of a transform replaces the one it already has, so two never fight.
// Tweens ease out unless told otherwise, run in game time unless made unscaled, and end quietly
// when their object goes.
#include <functional>

#include "engine/base/math.h"

namespace engine {

class Transform;

enum class TweenEase { Linear, OutQuad, InOutQuad };
float ApplyEase(TweenEase ease, float t);

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(int id) : id_(id) {}
  int id() const { return id_; }
  bool IsActive() const;
  // Stops where it is; with complete, jumps to the target and runs the on-complete callback first.
  void Cancel(bool complete = false) const;
  const TweenHandle& OnComplete(std::function<void()> fn) const;
  const TweenHandle& SetEase(TweenEase ease) const;
  const TweenHandle& SetUnscaled(bool unscaled = true) const;

 private:
  int id_ = 0;
};

class Tweens {
 public:
  static TweenHandle MoveLocal(Transform& t, Vec3 target, float seconds);
  static TweenHandle RotateLocal(Transform& t, Quat target, float seconds);
  static TweenHandle Move(Transform& t, Vec3 worldTarget, float seconds);
  // Cancels every tween of the transform.
  static int CancelAll(Transform& t, bool complete = false);
  static int ActiveCount();
};

}  // namespace engine
