/*
 * Rolls for a vent burst when the player enters the trigger; on a win a coroutine waits out a
 * random delay, then shows the smoke and plays the sound.
 */
#include "enemies/vent_event_trigger.h"

#include "core/tags.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(VentEventTrigger)

void VentEventTrigger::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  ventCollider = GetComponent<engine::Collider>();
}

void VentEventTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(Tags::Player)) return;
  if (engine::Random::Value() <= kChance) StartCoroutine(VentEvent(engine::Random::Range(kMinDelay, kMaxDelay)), "VentEvent");
  // Switched off win or lose, so leaving and coming back does not roll again.
  if (ventCollider) ventCollider->SetEnabled(false);
}

engine::Task VentEventTrigger::VentEvent(float delay) {
  co_await engine::Wait(delay);
  if (engine::GameObject* smoke = smokeObject.Get()) smoke->SetActive(true);
  if (audioSource) audioSource->Play();
}
