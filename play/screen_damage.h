#pragma once
// The player's health and how the screen shows it: a blood frame that darkens as health falls, a
// blur flash on each hit, a heartbeat (and ducked game sounds) at critical health, healing that
// starts a little after the last change, and a death event at 0.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

// One ducked sound and the volume it had before the heartbeat ducked it.
struct FadedAudio {
  MURK_RECORD(FadedAudio)
  MURK_FIELD(engine::Ref<engine::AudioSource>, source);
  MURK_FIELD(float, volume) = 0;
};

class ScreenDamage : public engine::Component {
  MURK_COMPONENT(ScreenDamage, engine::Component)
 public:
  MURK_FIELD(float, maxHealth) = 100;
  MURK_FIELD(engine::Ref<engine::Image>, bloodyFrame);
  MURK_FIELD(float, criticalHealth) = 10;
  MURK_FIELD(bool, useBlurEffect) = true;
  MURK_FIELD(engine::Ref<engine::Image>, blurImage);
  MURK_FIELD(float, blurDuration) = 0.1f;
  MURK_FIELD(float, blurFadeSpeed) = 5;
  MURK_FIELD(engine::Ref<engine::AudioSource>, pulseSound);
  MURK_FIELD(bool, fadeAudios) = true;
  MURK_FIELD(std::vector<engine::Ref<engine::AudioSource>>, audiosToFade);
  MURK_FIELD(float, audiosFadeVolume) = 0.3f;
  MURK_FIELD(bool, autoHeal) = true;
  MURK_FIELD(float, healingSpeed) = 20;
  MURK_FIELD(float, autoHealTime) = 2;
  MURK_FIELD(engine::EventList, deathEvent);
  // State. Health only changes through CurrentHealth(value).
  MURK_FIELD(float, _health) = 0;
  MURK_FIELD(float, opacity) = 0;
  MURK_FIELD(float, lastHealth) = 100;
  MURK_FIELD(float, showDamageOpacity) = 0;
  MURK_FIELD(engine::Ref<engine::Animator>, animator);
  // The map of ducked sounds to their earlier volumes, one entry per sound.
  MURK_FIELD(std::vector<FadedAudio>, fadedAudiosCopy);
  MURK_FIELD(bool, shouldHeal) = false;
  MURK_FIELD(bool, pulseSoundOn) = false;
  MURK_FIELD(bool, pulseSoundOff) = false;
  MURK_FIELD(bool, showingBlur) = false;
  MURK_FIELD(bool, triggerBlur) = false;
  MURK_FIELD(bool, hideBlur) = false;
  MURK_FIELD(bool, hideDamage) = false;
  MURK_FIELD(int, currentVolumeIndex) = 0;
  engine::Coroutine flagHealingSequence;
  engine::Coroutine showRadialBlurSequence;

  // The property: reading gives the health, writing runs the whole setter.
  float CurrentHealth() const { return _health; }
  void CurrentHealth(float value);
  MURK_OP_SIG(CurrentHealth, void (Self::*)(float))

  void ShowDamage(float shownValue);
  MURK_OP(ShowDamage)
  void ShowBlur();
  MURK_OP(ShowBlur)
  void Heal();
  MURK_OP(Heal)
  void DecreaseVolumes();
  MURK_OP(DecreaseVolumes)
  void IncreaseVolumes();
  MURK_OP(IncreaseVolumes)

  // Timed sequences.
  engine::Task FlagHealing();
  MURK_OP(FlagHealing)
  engine::Task ShowRadialBlur();
  MURK_OP(ShowRadialBlur)
  engine::Task HideShownDamage();
  MURK_OP(HideShownDamage)

  void Start() override;
  void Update() override;

 private:
  static void SetAlpha(engine::Image* image, float alpha);
  static float Alpha(const engine::Image* image);
  FadedAudio* Recorded(const engine::AudioSource* source);
};
