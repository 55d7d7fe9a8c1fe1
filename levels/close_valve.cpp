/*
 * Toggles the steam behind a valve. UseObject reads the direction from whether heat is active,
 * plays the sound and animation, and starts two coroutines side by side: one scales the plume and
 * afterwards switches heat and the idle zone, the other fades the hiss. The scale coroutine clears
 * isInteractable and sets it again at its end, so no use comes in while heat still holds the old
 * state.
 */
#include "levels/close_valve.h"

#include <algorithm>

#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

MURK_REGISTER(CloseValve)

void CloseValve::Awake() {
  if (!valveAnimator) valveAnimator = gameObject()->GetComponent<engine::Animator>();
  if (!audioSource) {
    audioSource = gameObject()->GetComponent<engine::AudioSource>();
    if (!audioSource) {
      engine::AudioSource* s = gameObject()->AddComponent<engine::AudioSource>();
      s->playOnAwake = false;
      audioSource = s;
    }
  }
}

void CloseValve::UseObject() {
  if (!isInteractable) return;
  engine::GameObject* steam = heat.Require("CloseValve.heat");
  if (!steam) return;
  bool opening = !steam->activeSelf();
  if (engine::AudioSource* s = audioSource.Get()) {
    const engine::AudioClipRef& clip = opening ? activateSound : deactivateSound;
    if (!clip.empty()) s->PlayOneShot(clip);
  }
  if (engine::Animator* a = valveAnimator.Get()) a->SetTrigger(opening ? "Open" : "Close");
  StartCoroutine(ScaleSequence(opening), "ScaleSequence");
  StartCoroutine(VolumeSequence(opening), "VolumeSequence");
}

engine::Task CloseValve::ScaleSequence(bool opening) {
  isInteractable = false;
  engine::GameObject* plume = scaleObject.Require("CloseValve.scaleObject");
  // Shown before growing, and hidden only after shrinking, so both changes can be seen.
  if (plume && opening) plume->SetActive(true);
  float from = opening ? kClosedWidth : 1.f, to = opening ? 1.f : kClosedWidth;
  double start = engine::Time::time();
  for (;;) {
    float f = std::clamp(static_cast<float>((engine::Time::time() - start) / kBlendTime), 0.f, 1.f);
    // Fetched anew each frame, since the object may be gone after a wait.
    if (engine::GameObject* p = scaleObject.Get()) {
      engine::Vec3 s = p->transform().localScale();
      // Opening, halfway: 0.02 + 0.98 * 0.5 = 0.51; only x changes.
      p->transform().SetLocalScale({from + (to - from) * f, s.y, s.z});
    }
    if (f >= 1.f) break;
    co_await engine::NextFrame();
  }
  if (engine::GameObject* p = scaleObject.Get()) {
    engine::Vec3 s = p->transform().localScale();
    p->transform().SetLocalScale({to, s.y, s.z});
    if (!opening) p->SetActive(false);
  }
  if (engine::GameObject* h = heat.Get()) h->SetActive(opening);
  if (engine::GameObject* z = idleZone.Get()) z->SetActive(opening);
  // One second of blending and this half second keep the valve busy for about 1.5 seconds.
  co_await engine::Wait(kSettleTime);
  isInteractable = true;
}

engine::Task CloseValve::VolumeSequence(bool opening) {
  engine::AudioSource* hiss = soundHeat.Require("CloseValve.soundHeat");
  if (!hiss) co_return;
  // The fade starts from the present volume, so there is no jump; closing from 1, halfway is
  // 0.505.
  float from = hiss->volume, to = opening ? 1.f : kQuietVolume;
  double start = engine::Time::time();
  for (;;) {
    float f = std::clamp(static_cast<float>((engine::Time::time() - start) / kBlendTime), 0.f, 1.f);
    engine::AudioSource* s = soundHeat.Get();
    if (!s) co_return;
    if (f >= 1.f) {
      s->volume = to;
      co_return;
    }
    s->volume = from + (to - from) * f;
    co_await engine::NextFrame();
  }
}
