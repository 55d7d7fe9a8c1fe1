/*
 * Plays sounds at intervals from a fixed pool of objects, wakes an ambience on the player's entry,
 * and fades sound sources over several frames. In the pool an object's active flag is its only
 * busy mark: playing a sound sets it, and a timed coroutine clears it when the clip has run out.
 * The fades hold a reference instead of a pointer across frames and look the source up again after
 * each wait, since it may be gone by then.
 */
#include "atmosphere/footsteps.h"

#include <algorithm>

#include "core/tags.h"
#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

MURK_REGISTER(FootStepAuto)
MURK_REGISTER(AmbienceTrigger)
MURK_REGISTER(AudioFadeScript)

// ---- FootStepAuto ------------------------------------------------------------------------------

void FootStepAuto::Start() {
  InitializePool();
  StartCoroutine(SoundPlayLoop(), "SoundPlayLoop");
}

void FootStepAuto::InitializePool() {
  soundObjectPool.clear();
  for (int i = 0; i < poolSize; ++i) {
    engine::GameObject* go = engine::GameObject::Create(kPooledName, gameObject()->scene());
    engine::AudioSource* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    // Inactive means free to GetPooledObject, so a new object has to start out switched off.
    go->SetActive(false);
    soundObjectPool.push_back(go);
  }
}

engine::GameObject* FootStepAuto::GetPooledObject() const {
  for (const engine::Ref<engine::GameObject>& r : soundObjectPool)
    if (engine::GameObject* go = r.Get(); go && !go->activeSelf()) return go;
  return nullptr;
}

engine::Task FootStepAuto::SoundPlayLoop() {
  for (;;) {
    // The wait comes first, so the first sound is heard playDelay seconds after the start.
    co_await engine::Wait(playDelay);
    SpawnAndPlaySound();
  }
}

void FootStepAuto::SpawnAndPlaySound() {
  if (sounds.empty()) {
    engine::Log::Warning("Sound array is empty or null.");
    return;
  }
  engine::GameObject* go = GetPooledObject();
  if (!go) {
    engine::Log::Warning("No available object in pool.");
    return;
  }
  engine::AudioSource* source = go->GetComponent<engine::AudioSource>();
  if (!source) return;
  source->spatialBlend = 1;
  source->maxDistance = 50;
  source->spatialize = true;
  source->rolloffMode = engine::AudioRolloffMode::Linear;
  // The index relies on the integer Range leaving out its upper bound.
  const engine::AudioClipRef& clip = sounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
  source->clip = clip;
  go->transform().SetPosition(transform().position());
  go->SetActive(true);
  source->Play();
  // The object stays busy for the clip's length. With 10 objects and one sound every 5 seconds,
  // clips shorter than 50 seconds never drain the pool at the loop's own pace.
  StartCoroutine(ReturnToPool(go, engine::AudioClips::Length(clip)), "ReturnToPool");
}

engine::Task FootStepAuto::ReturnToPool(engine::Ref<engine::GameObject> soundObject, float delay) {
  co_await engine::Wait(delay);
  if (engine::GameObject* go = soundObject.Get()) go->SetActive(false);
}

// ---- AmbienceTrigger ---------------------------------------------------------------------------

void AmbienceTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  if (engine::GameObject* ambience = toActivateAmbience.Get()) ambience->SetActive(true);
  // Switching off its own collider is what makes the trigger work only once.
  if (engine::Collider* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
}

// ---- AudioFadeScript ---------------------------------------------------------------------------

engine::Task AudioFadeScript::FadeIn(engine::Ref<engine::AudioSource> audioSource, float FadeTime, float maxVolume) {
  engine::AudioSource* s = audioSource.Get();
  if (!s) co_return;
  // A source never gets louder than 1: a higher target would fade forever.
  maxVolume = std::min(maxVolume, 1.f);
  s->volume = 0;
  s->Play();
  while ((s = audioSource.Get()) && s->volume < maxVolume) {
    // The pace does not depend on maxVolume: with a FadeTime of 2 the volume gains 0.1 a second,
    // so reaching 0.4 takes 4 seconds. A FadeTime of zero gets there in one step.
    s->volume += FadeTime > 0 ? 0.2f * engine::Time::deltaTime() / FadeTime : 1.f;
    if (s->volume >= maxVolume) break;
    co_await engine::NextFrame();
  }
  if ((s = audioSource.Get())) s->volume = maxVolume;
}

engine::Task AudioFadeScript::FadeOut(engine::Ref<engine::AudioSource> audioSource, float FadeTime) {
  engine::AudioSource* s = audioSource.Get();
  if (!s) co_return;
  float start = s->volume;
  while ((s = audioSource.Get()) && s->volume > 0) {
    s->volume -= FadeTime > 0 ? start * engine::Time::deltaTime() / FadeTime : 1.f;
    co_await engine::NextFrame();
  }
  if (!(s = audioSource.Get())) co_return;
  s->volume = 0;
  s->Stop();
  // The old volume returns only after Stop, so it is not heard now but is there for the next Play.
  s->volume = start;
}

engine::Task AudioFadeScript::FadeOutToVolume(engine::Ref<engine::AudioSource> audioSource, float FadeTime,
                                              float volume) {
  engine::AudioSource* s = audioSource.Get();
  if (!s) co_return;
  float start = s->volume;
  while ((s = audioSource.Get()) && s->volume > volume) {
    // The step is scaled by the starting volume: from 0.8 with a FadeTime of 2 it loses 0.4 a
    // second and reaches 0.2 after 1.5 seconds.
    s->volume -= FadeTime > 0 ? start * engine::Time::deltaTime() / FadeTime : 1.f;
    co_await engine::NextFrame();
  }
  if ((s = audioSource.Get())) s->volume = volume;
}
