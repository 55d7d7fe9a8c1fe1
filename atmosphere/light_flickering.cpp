/*
 * Runs a lamp's cycle as a chain of coroutines: OpenLight waits out the dark time,
 * OpenLightProperties lights the lamp, FlickerTimer waits out the lit time, and
 * CloseLightProperties moves to the next step and starts OpenLight again. With fadeEffect on,
 * Update takes over between these links, blending the colour and calling the next one when the
 * blend is done. The triggered flag keeps a second chain from starting beside the first, and
 * StopFlickering clears it along with the waits and fades. The derived components supply the
 * set-up and the buzz through the virtual audio calls.
 */
#include "atmosphere/light_flickering.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

MURK_REGISTER(LightFlickering)
MURK_REGISTER(NewLightFlickering)
MURK_DEFINE_TYPE(LightFlickeringSpace::Lights)
MURK_DEFINE_TYPE(LightFlickerCycle)

using engine::Color;
using engine::Log;

void LightFlickerCycle::Flicker() {
  if (!randomizeFlickerings && flickerings.empty()) {
    Log::Warning("No flickering added in the array.");
    return;
  }
  engine::Light* light = lightSource.Get();
  if (triggered || !light) return;  // a missing light was reported when the component started
  triggered = true;
  index = 0;
  arrayLength = static_cast<int>(flickerings.size());
  // The bulb's material is taken as the one to return to only while the light is on; otherwise the
  // one already stored is kept.
  if (engine::MeshRenderer* bulb = bulbObject.Get(); changeMaterial && bulb && light->enabled())
    defaultMaterial = bulb->sharedMaterial();
  defaultColor = light->color;
  StartCoroutine(OpenLight(), "OpenLight");
}

void LightFlickerCycle::ApplyLighting(size_t at) {
  const LightFlickeringSpace::Lights& step = lightings[at];
  // In a fade the light keeps its present colour here, because Update blends it from there.
  if (!fadeEffect)
    if (engine::Light* light = lightSource.Get()) light->color = step.lightColor;
  defaultColor = step.lightColor;
  if (bulbObject && step.bulbMaterial) addedCustomMat = true;
}

engine::Task LightFlickerCycle::OpenLight() {
  addedCustomMat = false;
  float d = 0;
  if (randomizeFlickerings) {
    d = engine::Random::Range(minRandomizeTime, maxRandomizeTime);
    setTime = d;
    loop = true;
    if (!lightings.empty()) {
      // The step number only grows in random mode; it wraps once it runs off the list.
      if (index < 0 || static_cast<size_t>(index) >= lightings.size()) index = 0;
      ApplyLighting(static_cast<size_t>(index));
    }
  } else {
    if (static_cast<size_t>(index) < flickerings.size()) d = flickerings[static_cast<size_t>(index)];
    if (static_cast<size_t>(index) < lightings.size()) ApplyLighting(static_cast<size_t>(index));
    // The same time serves twice: an entry of 0.1 gives 0.1 seconds dark and then, through
    // FlickerTimer, 0.1 seconds lit.
    setTime = d;
  }
  co_await engine::Wait(d);
  engine::Light* light = lightSource.Get();
  if (!light) co_return;
  if (fadeEffect) {
    lastUsedColor = light->color;
    fadeInColor = true;
    // Passing true sets the bulb and starts the buzz but not the lit timer. Update calls again
    // with false once the fade-in is complete, and only then does the lit time begin.
    OpenLightProperties(true);
  } else {
    light->SetEnabled(true);
    OpenLightProperties(false);
  }
}

void LightFlickerCycle::SetBulb(const engine::MaterialRef& m) {
  if (engine::MeshRenderer* bulb = bulbObject.Get(); bulb && m) bulb->SetSharedMaterial(m);
}

void LightFlickerCycle::OpenLightProperties(bool dontCall) {
  if (changeMaterial && bulbObject && !addedCustomMat) SetBulb(defaultMaterial);
  if (addedCustomMat && !lightings.empty()) {
    size_t at = static_cast<size_t>(index) % lightings.size();
    // A fade heads for the following entry's colour, so the bulb takes that entry's material too.
    // With 3 entries and index 2, both wrap to entry 0, as in GetNextLightingColor.
    if (fadeEffect) at = (at + 1) % lightings.size();
    SetBulb(lightings[at].bulbMaterial);
  }
  PlayAudio();
  if (engine::Light* light = lightSource.Get()) light->SetEnabled(true);
  if (!dontCall) StartCoroutine(FlickerTimer(), "FlickerTimer");
}

engine::Task LightFlickerCycle::FlickerTimer() {
  co_await engine::Wait(setTime);
  engine::Light* light = lightSource.Get();
  if (!light) co_return;
  if (fadeEffect) {
    lastUsedColor = light->color;
    // Update dims the light from here and calls CloseLightProperties itself when the fade ends.
    fadeOutColor = true;
  } else {
    light->SetEnabled(false);
    CloseLightProperties();
  }
}

void LightFlickerCycle::CloseLightProperties() {
  StopAudio();
  if (changeMaterial && bulbObject && newMaterial) SetBulb(newMaterial);
  int next = index + 1;
  if (next >= arrayLength && !randomizeFlickerings) {
    // Returning here starts no further coroutine and leaves triggered set, so Flicker does nothing
    // until StopFlickering has run.
    if (!loop) return;  // the cycle ends dark (or dimmed)
    next = 0;
  }
  index = next;
  StartCoroutine(OpenLight(), "OpenLight");
}

Color LightFlickerCycle::GetNextLightingColor() const {
  if (lightings.empty()) return defaultColor;
  return lightings[(static_cast<size_t>(std::max(index, 0)) + 1) % lightings.size()].lightColor;
}

bool LightFlickerCycle::AdvanceFade(Color target) {
  engine::Light* light = lightSource.Get();
  if (!light) return false;
  // A zero fade time snaps to the target rather than dividing by it.
  t = fadeTime > 0 ? t + engine::Time::deltaTime() / fadeTime : 1.f;
  light->color = engine::Lerp(lastUsedColor, target, t);
  return t >= 1.f;
}

void LightFlickerCycle::Update() {
  if (fadeInColor && AdvanceFade(GetNextLightingColor())) {
    fadeInColor = false;
    t = 0;
    if (engine::Light* light = lightSource.Get()) defaultColor = light->color;
    OpenLightProperties(false);
  }
  if (fadeOutColor) {
    // Only the colour channels are scaled, not alpha: at a fadeTo of 0.5 a red of 0.8 dims to 0.4.
    Color dim{lastUsedColor.r * fadeTo, lastUsedColor.g * fadeTo, lastUsedColor.b * fadeTo, lastUsedColor.a};
    if (AdvanceFade(dim)) {
      fadeOutColor = false;
      t = 0;
      CloseLightProperties();
    }
  }
}

void LightFlickerCycle::StopFlickering() {
  // Ends any pending OpenLight or FlickerTimer first, so neither can wake later and change the
  // light again.
  StopAllCoroutines();
  index = 0;
  // A fade left running would finish and start the cycle again beside the next one.
  fadeInColor = fadeOutColor = false;
  t = 0;
  if (engine::Light* light = lightSource.Get()) {
    light->SetEnabled(true);
    if (!lightings.empty()) light->color = lightings[0].lightColor;
  }
  // Flicker is what stores defaultMaterial, so the bulb is put back only if a cycle was triggered.
  if (changeMaterial && triggered) SetBulb(defaultMaterial);
  triggered = false;
  StopAudio();
}

void LightFlickerCycle::OnEnable() {
  // Start may ask for the same thing; whichever call comes second finds triggered set and returns.
  if (onStart) Flicker();
}

void LightFlickerCycle::OnDisable() { StopFlickering(); }

// ---- LightFlickering: one buzz ----------------------------------------------------------------

void LightFlickering::Start() {
  if (!lightSource) {
    Log::Warning("LightFlickering on '{}': the light source is not set", name());
    return;
  }
  engine::AudioSource* source = GetComponent<engine::AudioSource>();
  usedAudioSource = source;
  // Looping lets a short clip fill the whole lit time, until StopAudio cuts it.
  if (source) source->loop = true;
  if (onStart) Flicker();
}

void LightFlickering::PlayAudio() {
  if (!playAudio) return;
  if (buzzAudio.empty()) {
    Log::Warning("LightFlickering on '{}': no buzz sound is set", name());
    return;
  }
  if (engine::AudioSource* source = usedAudioSource.Get()) {
    source->Stop();
    source->clip = buzzAudio;
    source->Play();
  }
}

void LightFlickering::StopAudio() {
  if (playAudio && buzzAudio.empty()) {
    Log::Warning("LightFlickering on '{}': no buzz sound is set", name());
    return;
  }
  if (engine::AudioSource* source = usedAudioSource.Get()) source->Stop();
}

// ---- NewLightFlickering: a random buzz of a list, and a light found on its own object --------

void NewLightFlickering::Awake() {
  // A light that was assigned is kept; the one on its own object is only a fallback.
  if (!lightSource) lightSource = GetComponent<engine::Light>();
}

void NewLightFlickering::Start() {
  if (!lightSource) {
    Log::Warning("NewLightFlickering on '{}': the light source is not set", name());
    lightSource = GetComponent<engine::Light>();
    return;
  }
  usedAudioSource = GetComponent<engine::AudioSource>();
  if (onStart) Flicker();
}

void NewLightFlickering::PlayAudio() {
  if (!playAudio) return;
  if (buzzAudio.empty()) {
    Log::Warning("NewLightFlickering on '{}': the buzz sound list is empty", name());
    return;
  }
  if (engine::AudioSource* source = usedAudioSource.Get()) {
    source->Stop();
    // Each call draws afresh, so the buzz can change from one lit step to the next.
    source->clip = buzzAudio[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(buzzAudio.size())))];
    source->Play();
  }
}

void NewLightFlickering::StopAudio() {
  // A list is never missing here, only empty, so there is nothing to warn about.
  if (engine::AudioSource* source = usedAudioSource.Get()) source->Stop();
}
