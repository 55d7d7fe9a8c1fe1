// Small things in the hand: switches, the menu's tick, picking things up, paper and keys.
#include <cmath>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/gen_common.h"
#include "engine/audio/synth/generators.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/sound_parts.h"

namespace engine::synth {

void Click(SynthRandom& rng, std::span<float> out) {
  // A slide switch: the catch and then the seat, a hair apart.
  AddModalHit(out, 0.004f, {{3200, 0.006f, 1.f}, {5500, 0.004f, 0.6f}}, 1.f, rng, 0.0008f);
  AddNoiseBurst(out, 0.004f, {0.0001f, 0.001f, 0.5f, BiquadType::Highpass, 4000, 0.7f}, rng);
  AddModalHit(out, rng.Range(0.02f, 0.026f), {{2400, 0.006f, 1.f}, {4300, 0.004f, 0.5f}}, 0.6f, rng, 0.0008f);
}

void UiClick(SynthRandom& rng, std::span<float> out) {
  // Clean and short, so it reads as the interface and not as the world.
  AddChirp(out, 0.002f, {2200, 2000, 0.004f, 0.0005f, 0.006f, 1.f});
  AddChirp(out, 0.002f, {1100, 1100, 0.f, 0.0005f, 0.01f, 0.5f});
  AddNoiseBurst(out, 0.002f, {0.0001f, 0.0006f, 0.3f, BiquadType::Highpass, 5000, 0.7f}, rng);
}

void Pickup(SynthRandom& rng, std::span<float> out) {
  // A hand sweeping the thing up, then a low, soft double tone.
  PinkNoise pink(rng.Fork());
  Biquad sweep;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    if (i % 32 == 0) sweep.Set(BiquadType::Bandpass, 500 + 2000 * std::min(t / 0.18f, 1.f), 1.2f);
    out[i] += sweep.Process(pink.Next()) * Strike(t - 0.005f, 0.05f, 0.06f) * 2.f;
  }
  float at = rng.Range(0.07f, 0.09f);
  AddChirp(out, at, {523.25f, 523.25f, 0.f, 0.004f, 0.2f, 0.25f});
  AddChirp(out, at + 0.05f, {784, 784, 0.f, 0.004f, 0.15f, 0.2f});
  AddChirp(out, at + 0.05f, {786.5f, 786.5f, 0.f, 0.004f, 0.15f, 0.12f});
  ApplyReverb(out, {0.6f, 0.7f, 0.4f, 0.12f, 1.f});
}

void Paper(SynthRandom& rng, std::span<float> out) {
  // Two or three handlings; each is a storm of tiny crackles over a sheet's soft swish.
  float len = Seconds(out);
  struct Gesture {
    float at, dur;
  };
  std::vector<Gesture> gestures;
  float t = rng.Range(0.01f, 0.05f);
  for (int g = 2 + rng.Below(2); g > 0 && t < len - 0.25f; --g) {
    float dur = std::min(rng.Range(0.2f, 0.4f), len - 0.1f - t);
    gestures.push_back({t, dur});
    t += dur + rng.Range(0.03f, 0.12f);
  }
  auto envAt = [&](float time) {
    float e = 0;
    for (const Gesture& g : gestures) e += Hann01((time - g.at) / g.dur);
    return e;
  };
  OnePole thin = OnePole::Highpass(1500);
  SynthRandom noise = rng.Fork();
  for (size_t i = 0; i < out.size(); ++i) {
    float e = envAt(TimeOf(i));
    out[i] += thin.Process(noise.Bipolar()) * e * 0.15f;
    if (noise.Uniform() < 350.f * e * kDt)
      AddNoiseBurst(out, TimeOf(i),
                    {0.0001f, rng.Range(0.0005f, 0.002f), rng.Range(0.2f, 0.6f) * e, BiquadType::Bandpass,
                     rng.Range(2000.f, 7000.f), 1.2f},
                    rng);
  }
}

void Typing(SynthRandom& rng, std::span<float> out) {
  float len = Seconds(out);
  float t = 0.05f;
  int key = 0;
  while (t < len - 0.15f) {
    bool space = ++key % 6 == 0;
    float g = rng.Range(0.7f, 1.f) * (space ? 1.2f : 1.f);
    float body = space ? 1200.f : rng.Range(1700.f, 2000.f);
    // The key cap's tick, then the key bottoming out.
    AddNoiseBurst(out, t, {0.0001f, 0.0008f, 0.5f * g, BiquadType::Highpass, 2000, 0.7f}, rng);
    AddModalHit(out, t, {{body, 0.012f, 1.f}, {body * 1.7f, 0.008f, 0.5f}}, 0.5f * g, rng, 0.0008f);
    float bottom = t + rng.Range(0.008f, 0.012f);
    AddThud(out, bottom, {space ? 200.f : 260.f, space ? 140.f : 180.f, 0.015f, 0.5f * g});
    AddNoiseBurst(out, bottom, {0.0002f, 0.006f, 0.3f * g, BiquadType::Lowpass, 1200, 0.7f}, rng);
    t += rng.Uniform() < 0.1f ? rng.Range(0.25f, 0.35f) : rng.Range(0.08f, 0.22f);
  }
  ApplyReverb(out, {0.5f, 0.65f, 0.5f, 0.1f, 1.f});
}

}  // namespace engine::synth
