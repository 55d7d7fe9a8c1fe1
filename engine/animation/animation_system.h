#pragma once
// Advances animators, clip players and tweens once a frame, after Update and the timed sequences,
// in game time (a paused game holds its animations).
#include <functional>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/scene/component_list.h"
#include "engine/scene/engine_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

class Animator;
class AnimationPlayer;

struct Tween {
  enum class Kind { LocalPosition, LocalRotation, Position };
  int id = 0;
  Kind kind = Kind::LocalPosition;
  Ref<GameObject> object;
  Vec3 fromPos, toPos;
  Quat fromRot, toRot;
  float duration = 0, elapsed = 0;
  TweenEase ease = TweenEase::OutQuad;
  bool unscaled = false;
  bool done = false;
  std::function<void()> onComplete;
};

class AnimationSystem : public System {
 public:
  SystemOrder Order() const override { return SystemOrder::Animation; }
  // Registered with the World on first use; lives for the whole run.
  static AnimationSystem& Get();

  ComponentList<Animator> animators;
  ComponentList<AnimationPlayer> players;

  int AddTween(Tween t);
  Tween* FindTween(int id);
  void CancelTween(int id, bool complete);
  int CancelTweens(const GameObject* go, bool complete);
  int ActiveTweens() const;

  // One step of everything, as a frame does; tests may call it with their own times.
  void Step(float dt, float unscaledDt);

  void AfterUpdate() override;
  void OnReset() override;

 private:
  friend AnimationSystem& InstallSystem<AnimationSystem>();
  AnimationSystem() = default;
  void StepTweens(float dt, float unscaledDt);
  static void Apply(Tween& t, float fraction);
  std::vector<Tween> tweens_;
  int nextTweenId_ = 1;
};

}  // namespace engine
