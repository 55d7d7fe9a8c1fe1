/*
 * Small independent behaviours for scene objects: steady rotation, delayed removal, forwarded
 * animation events, a renderer hidden at load, a rare appearance, and a blinking diode. They share
 * no state; the timed ones run as coroutines started in Start.
 */
#include "atmosphere/scene_props.h"

#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

MURK_REGISTER(Rotator)
MURK_REGISTER(Spin)
MURK_REGISTER(DestroyDelay)
MURK_REGISTER(AnimationEvent)
MURK_REGISTER(DisableOnGame)
MURK_REGISTER(FurryScript)
MURK_REGISTER(playchair)
MURK_REGISTER(SmokeSensorAnim)

void Rotator::Update() {
  // Scaling by the frame time keeps the turning speed the same at any frame rate.
  transform().Rotate({0, 0, static_cast<float>(_rotationSpeed) * engine::Time::deltaTime()});
}

void Spin::Update() { transform().Rotate({0, 0, rotationSpeed * engine::Time::deltaTime()}); }

void DestroyDelay::Start() { StartCoroutine(DestroyAfterDelay(), "DestroyAfterDelay"); }

engine::Task DestroyDelay::DestroyAfterDelay() {
  co_await engine::Wait(destroyDelay);
  engine::Destroy(gameObject());
}

void AnimationEvent::MyNewAnimationEvent() { m_Event.Invoke(); }

void DisableOnGame::Awake() {
  m_render = GetComponent<engine::MeshRenderer>();
  if (engine::MeshRenderer* r = m_render.Get()) r->SetEnabled(false);
}

void FurryScript::Start() {
  randomNumber = static_cast<float>(engine::Random::Range(0, kRange));
  // Of the whole numbers from 0 up to but not including kRange only the highest passes, a chance
  // of one in kRange.
  if (randomNumber > kRange - 2)
    if (engine::GameObject* f = furry.Get()) f->SetActive(true);
}

void playchair::ChairEvent() {
  if (engine::Animator* a = chairAnimation.Require("playchair.chairAnimation")) a->SetTrigger("Chair");
}

void SmokeSensorAnim::Start() {
  Diode = GetComponent<engine::MeshRenderer>();
  StartCoroutine(Flashing(), "DiodeFlashing");
}

engine::Task SmokeSensorAnim::Flashing() {
  for (;;) {
    co_await engine::Wait(FlashingInterval);
    DiodeFlashing();
  }
}

void SmokeSensorAnim::DiodeFlashing() {
  engine::MeshRenderer* r = Diode.Get();
  engine::MaterialRef m = r ? r->material() : nullptr;
  if (!m) return;
  // The material's own emission value serves as the on/off state, so a full blink takes two
  // intervals.
  m->SetFloat(kEmission, m->GetFloat(kEmission) == 0 ? EmissionIntensity : 0.f);
}
