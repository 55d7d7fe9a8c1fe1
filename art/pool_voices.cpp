// The pool halls' own sounds: a rusted valve wheel turned (squeal and clanks), the water that rushes
// in after it, a pipe's groan, a lever thrown, the rope taken up, and the drowning heard from under
// the water (a dull, bubbling roar with the world above gone muffled).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth/clip_catalog.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/gen_common.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/sound_parts.h"

using namespace engine;
using namespace engine::synth;

namespace {

// A rising-and-falling level over the clip: 0 at both ends.
float Arch(float t, float len, float in, float out) {
  return std::clamp(t / in, 0.f, 1.f) * std::clamp((len - t) / out, 0.f, 1.f);
}

void ValveTurn(SynthRandom& rng, std::span<float> out) {
  // Three pulls on the wheel: each a rusty squeal gliding up, then the clank of the spokes.
  Oscillator squeal(Wave::Saw);
  Biquad body(BiquadType::Bandpass, 1400, 6);
  for (int pull = 0; pull < 3; ++pull) {
    float at = 0.05f + 0.45f * static_cast<float>(pull), dur = rng.Range(0.28f, 0.36f);
    float f0 = rng.Range(520.f, 640.f);
    size_t b = SecondsToFrames(at), e = std::min(out.size(), SecondsToFrames(at + dur));
    for (size_t i = b; i < e; ++i) {
      float u = (TimeOf(i) - at) / dur;
      float wobble = 1.f + 0.04f * std::sin(u * 60.f + static_cast<float>(pull));
      out[i] += Drive(body.Process(squeal.Next(f0 * (1.f + 0.5f * u) * wobble)) * 1.2f, 2.f) * Hann01(u) * 0.5f;
    }
    AddModalHit(out, at + dur, {{310, 0.25f, 1}, {742, 0.12f, 0.6f}, {1630, 0.06f, 0.35f}}, 0.7f, rng);
    AddThud(out, at + dur, {140, 70, 0.06f, 0.5f});
  }
  ApplyReverb(out, {1.8f, 0.82f, 0.45f, 0.35f, 1.f});
}

void WaterRush(SynthRandom& rng, std::span<float> out) {
  // Water forced through a main into the cistern: a roar that swells in and settles, with gulps.
  float len = Seconds(out);
  PinkNoise pink(rng.Fork());
  BrownNoise brown(rng.Fork());
  Biquad roar(BiquadType::Bandpass, 420, 0.6f);
  Biquad deep(BiquadType::Lowpass, 180, 0.7f);
  OnePole surge = OnePole::Lowpass(1.5f);
  SynthRandom wander = rng.Fork();
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    float level = Arch(t, len, 0.6f, 1.8f) * (0.75f + 1.5f * std::abs(surge.Process(wander.Bipolar())));
    out[i] = (roar.Process(pink.Next()) * 0.9f + deep.Process(brown.Next()) * 0.8f) * level;
  }
  for (int k = static_cast<int>(60 * len); k > 0; --k) {
    float f0 = rng.Range(120.f, 500.f);
    AddChirp(out, rng.Range(0.3f, len - 0.5f), {f0, f0 * 1.6f, 0.03f, 0.002f, 0.03f, rng.Range(0.05f, 0.2f)});
  }
  ApplyReverb(out, {2.2f, 0.86f, 0.5f, 0.4f, 1.f});
}

void PipeGroan(SynthRandom& rng, std::span<float> out) {
  // A long pipe under pressure: a low, bending moan and a knock as it settles.
  float len = Seconds(out);
  Oscillator moan(Wave::Saw);
  Biquad tube(BiquadType::Bandpass, 240, 4);
  float f = rng.Range(70.f, 85.f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    float bend = 1.f + 0.18f * std::sin(t * 2.3f) + 0.06f * std::sin(t * 7.1f);
    out[i] = Drive(tube.Process(moan.Next(f * bend)) * 2.f, 1.5f) * Arch(t, len, 0.3f, 0.6f) * 0.6f;
  }
  AddModalHit(out, len * 0.8f, {{180, 0.3f, 1}, {410, 0.15f, 0.5f}}, 0.8f, rng);
  ApplyReverb(out, {1.6f, 0.8f, 0.5f, 0.35f, 1.f});
}

void LeverPull(SynthRandom& rng, std::span<float> out) {
  // A heavy switch thrown: the grind of the handle, the latch and the hum of a relay behind it.
  NoiseBurst grind{0.02f, 0.18f, 0.5f, BiquadType::Bandpass, 900, 2};
  AddNoiseBurst(out, 0.02f, grind, rng);
  AddModalHit(out, 0.26f, {{520, 0.2f, 1}, {1210, 0.1f, 0.6f}, {2650, 0.05f, 0.3f}}, 0.9f, rng);
  AddThud(out, 0.26f, {110, 55, 0.08f, 0.8f});
  for (size_t i = SecondsToFrames(0.3f); i < out.size(); ++i) {
    float t = TimeOf(i) - 0.3f;
    out[i] += std::sin(kTwoPi * 100.f * t) * 0.08f * std::exp(-t * 2.5f);
  }
  ApplyReverb(out, {1.4f, 0.8f, 0.5f, 0.3f, 1.f});
}

void RopeTake(SynthRandom& rng, std::span<float> out) {
  // Coarse fibre dragged over tiles and gathered up: scratchy rustles.
  float len = Seconds(out);
  for (int k = 0; k < 9; ++k) {
    float at = rng.Range(0.f, len - 0.15f);
    AddNoiseBurst(out, at, {0.01f, rng.Range(0.04f, 0.1f), rng.Range(0.3f, 0.6f), BiquadType::Bandpass, rng.Range(1800.f, 3500.f), 1.5f}, rng);
  }
  AddThud(out, len * 0.7f, {90, 60, 0.05f, 0.4f});
  ApplyReverb(out, {0.9f, 0.7f, 0.5f, 0.2f, 1.f});
}

void DrownGurgle(SynthRandom& rng, std::span<float> out) {
  // Under the water: the roar of it in the ears, heavy bubbles breaking from the mouth, a heartbeat.
  float len = Seconds(out);
  BrownNoise brown(rng.Fork());
  Biquad muffle(BiquadType::Lowpass, 260, 0.7f);
  Biquad muffle2(BiquadType::Lowpass, 260, 0.7f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    out[i] = muffle2.Process(muffle.Process(brown.Next())) * 1.6f * Arch(t, len, 0.2f, 0.8f);
  }
  std::vector<float> bubbles = Scratch(out, 0);
  for (int k = 0; k < 40; ++k) {
    float at = rng.Range(0.f, len * 0.7f), f0 = rng.Range(90.f, 260.f);
    AddChirp(bubbles, at, {f0, f0 * 2.2f, 0.05f, 0.003f, 0.06f, rng.Range(0.2f, 0.5f) * (1.f - at / len)});
  }
  Biquad under(BiquadType::Lowpass, 700, 0.7f);
  for (size_t i = 0; i < out.size(); ++i) out[i] += under.Process(bubbles[i]);
  for (float beat = 0.4f; beat < len - 0.3f; beat += 0.62f + beat * 0.05f) {
    AddThud(out, beat, {55, 40, 0.09f, 0.7f});
    AddThud(out, beat + 0.2f, {50, 38, 0.08f, 0.45f});
  }
  ApplyReverb(out, {0.6f, 0.6f, 0.8f, 0.2f, 1.f});
}

constexpr bool kOnce = false;

const ClipRecipe kClips[] = {
    {"valve_turn", 1.7f, kOnce, 0.8f, ValveTurn},
    {"water_rush", 6.0f, kOnce, 0.75f, WaterRush},
    {"pipe_groan", 2.2f, kOnce, 0.7f, PipeGroan},
    {"lever_pull", 1.2f, kOnce, 0.85f, LeverPull},
    {"rope_take", 1.0f, kOnce, 0.6f, RopeTake},
    {"drown_gurgle", 5.0f, kOnce, 0.9f, DrownGurgle},
};
const bool kDefined = DefineClips(kClips);

}  // namespace
