// Props that move by machine or by hand: the automatic door's panels (a motor whine under a rush of
// air, a pneumatic sigh at the end), a cabinet drawer's wooden rumble on its runners.
#include <cmath>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/gen_common.h"
#include "engine/audio/synth/generators.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/sound_parts.h"

namespace engine::synth {

namespace {
// The panels travelling: a geared motor whose pitch rises and falls over `dur`, and the air they move.
void AddSlide(std::span<float> out, float dur, float hzLo, float hzHi, SynthRandom& rng) {
  Oscillator motor(Wave::Saw), gear;
  Biquad body(BiquadType::Lowpass, 900, 0.9f);
  Biquad air(BiquadType::Bandpass, rng.Range(700.f, 900.f), 0.8f);
  PinkNoise pink(rng.Fork());
  for (size_t i = 0; i < out.size(); ++i) {
    float u = TimeOf(i);
    if (u > dur + 0.05f) break;
    float shape = std::sin(3.14159265f * std::fmin(1.f, u / dur));  // up to speed and back down
    float hz = hzLo + (hzHi - hzLo) * shape;
    float m = body.Process(motor.Next(hz) * 0.6f + gear.Next(hz * 3.02f) * 0.2f);
    out[i] += (m * 0.35f + air.Process(pink.Next()) * 0.5f) * Hann01(u / (dur + 0.05f));
  }
}

void AddSigh(std::span<float> out, float at, float gain, SynthRandom& rng) {
  AddNoiseBurst(out, at, {0.02f, 0.18f, gain, BiquadType::Highpass, 2500, 0.7f}, rng);
}
}  // namespace

void DoorSlideOpen(SynthRandom& rng, std::span<float> out) {
  // The latch lets go, the panels run apart, the air cushion stops them.
  AddModalHit(out, 0.01f, {{1900, 0.02f, 1.f}, {3100, 0.015f, 0.5f}}, 0.35f, rng, 0.0008f);
  AddSlide(out, rng.Range(0.55f, 0.65f), 110, 190, rng);
  AddSigh(out, 0.6f, 0.35f, rng);
  ApplyReverb(out, {0.9f, 0.75f, 0.35f, 0.2f, 1.f});
}

void DoorSlideClose(SynthRandom& rng, std::span<float> out) {
  AddSlide(out, rng.Range(0.55f, 0.65f), 100, 170, rng);
  // The panels meet: a dull rubber bump and the latch.
  AddThud(out, 0.62f, {140, 80, 0.06f, 0.8f});
  AddModalHit(out, 0.64f, {{1700, 0.03f, 1.f}, {2900, 0.02f, 0.5f}}, 0.4f, rng, 0.0008f);
  AddSigh(out, 0.66f, 0.25f, rng);
  ApplyReverb(out, {0.9f, 0.75f, 0.35f, 0.2f, 1.f});
}

void DrawerSlide(SynthRandom& rng, std::span<float> out) {
  // Wood on wood: rough low noise whose grain follows the pull, a knock at the stop.
  float dur = rng.Range(0.35f, 0.45f);
  BrownNoise brown(rng.Fork());
  Biquad runner(BiquadType::Bandpass, rng.Range(260.f, 340.f), 1.2f);
  SynthRandom grain = rng.Fork();
  float g = 1;
  for (size_t i = 0; i < out.size(); ++i) {
    float u = TimeOf(i);
    if (u > dur) break;
    if (i % 90 == 0) g = grain.Range(0.4f, 1.f);
    out[i] += runner.Process(brown.Next()) * g * Hann01(u / dur) * 1.4f;
  }
  AddThud(out, dur, {220, 140, 0.04f, 0.6f});
  AddModalHit(out, dur, {{650, 0.05f, 1.f}, {1300, 0.03f, 0.5f}}, 0.35f, rng);
  ApplyReverb(out, {0.6f, 0.7f, 0.4f, 0.15f, 1.f});
}

}  // namespace engine::synth
