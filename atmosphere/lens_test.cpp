/*
 * Bends the lens and tints the picture through two effects of a post-process volume. Update drives
 * the wobble from the clock and the sanity value and starts the timed sequences on key presses.
 * The tint sequences write only the colour filter, so they can run alongside the wobble, while the
 * punch writes the same lens intensity and has to hold the wobble off through SanityAuto.
 */
#include "atmosphere/lens_test.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

MURK_REGISTER(LensTest)

namespace {
float Mix(float a, float b, float t) { return a + (b - a) * t; }
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

void LensTest::Start() {
  engine::PostProcessVolume* v = volume.Require("LensTest.volume");
  if (!v) return;
  lensDistortion = v->TryGet<engine::LensDistortion>();
  colorAdjustments = v->TryGet<engine::ColorAdjustments>();
}

void LensTest::Wobble(float time) {
  if (!lensDistortion) return;
  // Sanity is turned into strain: 100 gives 0, and 50 gives 0.5, which with the default ranges
  // means a speed of 2 and an intensity swinging between -50 and 50.
  float s = Clamp01(1.f - playerSanity / 100.f);
  float speed = Mix(minSpeed, maxSpeed, s);
  float wave = std::sin(speed * time);
  lensDistortion->intensity = Mix(minIntensity, maxIntensity, s) * std::sin(time);
  lensDistortion->xMultiplier = Mix(minXMultiplier, maxXMultiplier, s) * wave;
  lensDistortion->yMultiplier = Mix(minYMultiplier, maxYMultiplier, s) * std::cos(speed * time);
  // Maps the wave from -1..1 to 0..1, so centre and scale move together between their limits.
  float k = Clamp01(0.5f * wave + 0.5f);
  lensDistortion->center = engine::Vec2{Mix(minCenter.x, maxCenter.x, k), Mix(minCenter.y, maxCenter.y, k)};
  lensDistortion->scale = minScale + k * (maxScale - minScale);
}

void LensTest::Update() {
  if (!SanityAuto) return;
  Wobble(static_cast<float>(engine::Time::time()));
  if (engine::Input::GetKeyDown("J")) FlickerLights();
  if (engine::Input::GetKeyDown("K")) ScareScreen();
  if (engine::Input::GetKeyDown("L")) NormalScreen();
}

engine::Color LensTest::TintAt(float elapsed, bool reversed) const {
  const engine::Color& from = reversed ? kRed : kWhite;
  const engine::Color& middle = reversed ? kDarkGrey : kLightGrey;
  const engine::Color& low = reversed ? kLightGrey : kDarkGrey;
  const engine::Color& last = reversed ? kWhite : kRed;
  float step = flickers > 0 ? duration / static_cast<float>(flickers) : 0.f;
  if (step <= 0) return last;
  // With a duration of 1 and 5 flickers a step lasts 0.2 seconds. At 0.35 seconds p is 0.75,
  // halfway from middle to low; from 0.8 on, the final step blends low into last.
  float p = std::fmod(elapsed, step) / step;
  if (elapsed < duration - step)
    return p < 0.5f ? engine::Lerp(from, middle, 2 * p) : engine::Lerp(middle, low, 2 * (p - 0.5f));
  return engine::Lerp(low, last, p);
}

engine::Task LensTest::TintSequence(bool reversed) {
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += engine::Time::deltaTime();
    if (colorAdjustments) colorAdjustments->colorFilter = TintAt(elapsed, reversed);
    co_await engine::NextFrame();
  }
  // The loop can run past duration, where the fmod in TintAt starts over, so the exact end colour
  // is written here.
  if (colorAdjustments) colorAdjustments->colorFilter = reversed ? kWhite : kRed;
}

void LensTest::FlickerLights() { StartCoroutine(TintSequence(false), "FlickerLights"); }
void LensTest::NormalScreen() { StartCoroutine(TintSequence(true), "NormalScreen"); }

float LensTest::PunchAt(float elapsed) {
  constexpr float third = kScareLength / 3;
  if (elapsed < third) return 0.4f * Clamp01(elapsed / third);
  // The middle third drops a full 1.0, from 0.4 to -0.6, passing -0.1 at 0.25 seconds; the last
  // third climbs back to 0.
  if (elapsed < 2 * kScareLength / 3) return 0.4f - Clamp01((elapsed - third) / third);
  return -0.6f + 0.6f * Clamp01((elapsed - 2 * kScareLength / 3) / third);
}

engine::Task LensTest::ScareSequence() {
  // While this is false Update returns at once, which also leaves the three keys unread until the
  // punch ends.
  SanityAuto = false;
  float elapsed = 0;
  do {
    elapsed += engine::Time::deltaTime();
    if (lensDistortion) lensDistortion->intensity = PunchAt(elapsed);
    co_await engine::NextFrame();
  } while (elapsed < kScareLength);
  SanityAuto = true;
}

void LensTest::ScareScreen() { StartCoroutine(ScareSequence(), "ScareScreen"); }
