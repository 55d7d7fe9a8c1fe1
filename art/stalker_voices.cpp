// The stalker and the night hunter: a clicking, wet throat rather than a roar. The catch is a
// shriek that drops into a choke; the murmur is a slow, toothy breathing; the wail loops for the
// chase channel; the night hunter's drone is a low, beating hum that loops while it walks.
#include <cmath>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/gen_common.h"
#include "engine/audio/synth/clip_catalog.h"
#include "engine/audio/synth/loop.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/sound_parts.h"

using namespace engine;
using namespace engine::synth;

namespace {

void StalkerCatch(SynthRandom& rng, std::span<float> out) {
  float len = Seconds(out);
  float base = rng.Range(600.f, 760.f);
  // Up into a shriek, then the pitch collapses as the throat closes.
  Breakpoints pitch{{0, 0.7f}, {len * 0.12f, 1.1f}, {len * 0.45f, 1.f}, {len * 0.7f, 0.35f}, {len, 0.25f}};
  Breakpoints env{{0, 0}, {len * 0.04f, 1}, {len * 0.5f, 0.8f}, {len * 0.75f, 0.4f}, {len, 0}};
  Oscillator saw(Wave::Saw), tremolo;
  WhiteNoise hiss(rng.Fork());
  Biquad mouth(BiquadType::Bandpass, rng.Range(1400.f, 1800.f), 1.2f);
  Biquad choke(BiquadType::Lowpass, 2400, 0.8f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    float f = base * pitch.At(t);
    float flutter = 0.6f + 0.4f * tremolo.Next(t < len * 0.5f ? 9.f : 23.f);
    float src = saw.Next(f) * flutter + hiss.Next() * 0.35f;
    out[i] = Drive(choke.Process(mouth.Process(src)) * 2.2f, 2.5f) * env.At(t);
  }
  AddThud(out, len * 0.55f, {90, 45, 0.08f, 0.8f});  // the body it lands on
  ApplyReverb(out, {0.9f, 0.75f, 0.45f, 0.2f, 1.f});
}

void StalkerMurmur(SynthRandom& rng, std::span<float> out) {
  float len = Seconds(out);
  BrownNoise air(rng.Fork());
  Biquad throat(BiquadType::Bandpass, rng.Range(380.f, 520.f), 2.f);
  Oscillator voice(Wave::Saw);
  Biquad voiceBand(BiquadType::Lowpass, 600, 0.9f);
  float base = rng.Range(70.f, 95.f);
  // Three slow breaths, the second voiced; teeth click between them.
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    float breath = Hann01(std::fmod(t, len / 3) / (len / 3));
    float voiced = t > len / 3 && t < len * 2 / 3 ? breath : 0.f;
    out[i] = throat.Process(air.Next()) * breath * 1.6f + voiceBand.Process(voice.Next(base)) * voiced * 0.35f;
  }
  for (int c = 4 + rng.Below(4); c > 0; --c)
    AddModalHit(out, rng.Range(0.1f, len - 0.2f), {{2300, 0.01f, 1}, {3700, 0.006f, 0.5f}}, 0.25f, rng);
  ApplyReverb(out, {1.2f, 0.8f, 0.4f, 0.3f, 1.f});
}

void StalkerWail(SynthRandom& rng, std::span<float> out) {
  std::vector<float> run = Scratch(out, 0.3f);
  float len = TimeOf(run.size());
  float base = rng.Range(240.f, 300.f);
  Breakpoints contour{{0, 1.f}, {len * 0.5f, rng.Range(1.12f, 1.2f)}, {len, 1.f}};
  Oscillator a(Wave::Saw), b(Wave::Saw), vib;
  Biquad mouth(BiquadType::Bandpass, rng.Range(900.f, 1100.f), 1.5f);
  WhiteNoise rasp(rng.Fork());
  for (size_t i = 0; i < run.size(); ++i) {
    float t = TimeOf(i);
    float f = base * contour.At(t) * (1.f + 0.03f * vib.Next(4.5f));
    // Two voices a little apart beat against each other: not one throat.
    float src = a.Next(f) * 0.6f + b.Next(f * 1.013f) * 0.6f + rasp.Next() * 0.2f;
    run[i] = Drive(mouth.Process(src) * 1.8f, 2.f) * 0.8f;
  }
  CrossfadeLoop(run, out);
  LoopReverb(out, {1.1f, 0.78f, 0.4f, 0.25f, 1.f});
}

void NightDrone(SynthRandom& rng, std::span<float> out) {
  // Whole cycles in the loop so the seam is silent.
  double f1 = LoopHz(rng.Range(48.f, 56.f), out.size()), f2 = LoopHz(f1 * 1.5 + 0.7, out.size());
  double beat = LoopHz(0.8, out.size());
  for (size_t i = 0; i < out.size(); ++i) {
    double c1 = CyclesAt(f1, i), c2 = CyclesAt(f2, i), cb = CyclesAt(beat, i);
    float swell = 0.6f + 0.4f * static_cast<float>(std::sin(kTwoPi * cb));
    float tone = static_cast<float>(std::sin(kTwoPi * c1) * 0.7 + std::sin(kTwoPi * c2) * 0.35);
    out[i] = Drive(tone * swell * 1.5f, 1.5f);
  }
}

constexpr bool kLoop = true, kOnce = false;

const ClipRecipe kClips[] = {
    {"stalker_catch", 1.4f, kOnce, 0.95f, StalkerCatch},
    {"stalker_murmur_1", 3.0f, kOnce, 0.6f, StalkerMurmur},
    {"stalker_murmur_2", 3.0f, kOnce, 0.6f, StalkerMurmur},
    {"stalker_wail", 3.2f, kLoop, 0.85f, StalkerWail},
    {"night_drone", 4.0f, kLoop, 0.5f, NightDrone},
};
const bool kDefined = DefineClips(kClips);

}  // namespace
