#pragma once
// The heat valve: used, it lets the steam out or shuts it off. The steam's plume grows or shrinks
// along its length over a second and its hiss swells or fades; the valve ignores uses until the
// change has settled half a second later.
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"

class CloseValve : public engine::Component {
  MURK_COMPONENT(CloseValve, engine::Component)
 public:
  static constexpr float kBlendTime = 1.f;
  static constexpr float kSettleTime = 0.5f;
  static constexpr float kClosedWidth = 0.02f;
  static constexpr float kQuietVolume = 0.01f;

  MURK_FIELD(engine::Ref<engine::GameObject>, heat);  // active: the steam is on
  MURK_FIELD(engine::Ref<engine::GameObject>, scaleObject);
  MURK_FIELD(engine::AudioClipRef, activateSound);
  MURK_FIELD(engine::AudioClipRef, deactivateSound);
  MURK_FIELD(engine::Ref<engine::Animator>, valveAnimator);
  MURK_FIELD(engine::Ref<engine::AudioSource>, soundHeat);
  MURK_FIELD(engine::Ref<engine::GameObject>, idleZone);
  MURK_FIELD(engine::Ref<engine::AudioSource>, audioSource);
  MURK_FIELD(bool, isInteractable) = true;

  void UseObject();
  MURK_OP(UseObject)

  void Awake() override;

 private:
  engine::Task ScaleSequence(bool opening);
  engine::Task VolumeSequence(bool opening);
};
