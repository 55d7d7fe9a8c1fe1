#pragma once
// Level sound: phantom footsteps through a pool of reusable sound objects, an ambience switched on
// when the player first walks in, and the fades other components run on their sound sources.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/game_object.h"

class FootStepAuto : public engine::Component {
  MURK_COMPONENT(FootStepAuto, engine::Component)
 public:
  MURK_FIELD(std::vector<engine::AudioClipRef>, sounds);
  MURK_FIELD(float, playDelay) = 5;
  MURK_FIELD(int32_t, poolSize) = 10;
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, soundObjectPool);

  static constexpr const char* kPooledName = "PooledSoundObject";

  void InitializePool();
  // The first free pooled object, in pool order, or null when all are busy.
  engine::GameObject* GetPooledObject() const;
  void SpawnAndPlaySound();
  MURK_OP(SpawnAndPlaySound)

  void Start() override;

 private:
  engine::Task SoundPlayLoop();
  engine::Task ReturnToPool(engine::Ref<engine::GameObject> soundObject, float delay);
};

// Switches an ambience object on the first time the player walks into its volume.
class AmbienceTrigger : public engine::Component {
  MURK_COMPONENT(AmbienceTrigger, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, toActivateAmbience);

  void OnTriggerEnter(engine::Collider* other) override;
};

// Fades for a caller to run as its own timed sequence: StartCoroutine(AudioFadeScript::FadeOut(s, 2)).
class AudioFadeScript : public engine::Component {
  MURK_COMPONENT(AudioFadeScript, engine::Component)
 public:
  // From silence up to maxVolume (a source's volume is at most 1) at 0.2 of a volume per FadeTime.
  static engine::Task FadeIn(engine::Ref<engine::AudioSource> audioSource, float FadeTime, float maxVolume);
  // Down to silence over FadeTime; the source ends stopped with its starting volume back.
  static engine::Task FadeOut(engine::Ref<engine::AudioSource> audioSource, float FadeTime);
  // Down towards a volume at the pace that would reach silence in FadeTime.
  static engine::Task FadeOutToVolume(engine::Ref<engine::AudioSource> audioSource, float FadeTime, float volume);
};
