// The town's air: by day birds calling from the hedges over a soft wind, by night crickets in the
// grass and a colder wind. Both loop without a seam.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/synth/clip_catalog.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/gen_common.h"
#include "engine/audio/synth/loop.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/sound_parts.h"

using namespace engine;
using namespace engine::synth;

namespace {

// Wind: pink noise through a band that wanders, swelling and falling in gusts.
void AddWind(std::span<float> run, SynthRandom& rng, float hz, float gain) {
  PinkNoise pink(rng.Fork());
  Biquad band(BiquadType::Bandpass, hz, 0.7f);
  OnePole gust = OnePole::Lowpass(0.4f);
  SynthRandom wander = rng.Fork();
  for (size_t i = 0; i < run.size(); ++i) {
    float g = 0.5f + 1.5f * std::abs(gust.Process(wander.Bipolar()));
    run[i] += band.Process(pink.Next()) * g * gain;
  }
}

void Birds(SynthRandom& rng, std::span<float> out) {
  float len = Seconds(out);
  std::vector<float> run = Scratch(out, 1.0f);
  AddWind(run, rng, 500, 0.35f);
  // A few birds, each with its own short phrase of rising and falling whistles, far and near.
  for (int bird = 0; bird < 4; ++bird) {
    float f0 = rng.Range(2200.f, 4200.f), gain = rng.Range(0.15f, 0.45f);
    for (float at = rng.Range(0.f, 2.f); at < len - 0.6f; at += rng.Range(2.2f, 4.5f)) {
      int notes = 2 + rng.Below(4);
      for (int k = 0; k < notes; ++k) {
        float f = f0 * rng.Range(0.85f, 1.2f);
        AddChirp(run, at + 0.12f * static_cast<float>(k), {f, f * rng.Range(0.7f, 1.4f), 0.06f, 0.004f, 0.05f, gain});
      }
    }
  }
  CrossfadeLoop(run, out);
  LoopReverb(out, {1.6f, 0.7f, 0.6f, 0.25f, 1.f});
}

void Crickets(SynthRandom& rng, std::span<float> out) {
  std::vector<float> run = Scratch(out, 1.0f);
  AddWind(run, rng, 300, 0.3f);
  // Crickets: bursts of a high pulsed tone, each insect at its own pitch and rate.
  for (int c = 0; c < 5; ++c) {
    float hz = rng.Range(4200.f, 5200.f), rate = rng.Range(14.f, 22.f), gain = rng.Range(0.05f, 0.16f);
    float phase = rng.Range(0.f, 1.f);
    for (size_t i = 0; i < run.size(); ++i) {
      float t = TimeOf(i);
      float chirp = std::sin(kTwoPi * (rate * t + phase));
      float burst = std::sin(kTwoPi * (t / 1.3f + phase));  // on for half of every 1.3 s
      if (chirp < 0.3f || burst < 0) continue;
      run[i] += std::sin(kTwoPi * hz * t) * (chirp - 0.3f) * gain;
    }
  }
  CrossfadeLoop(run, out);
  LoopReverb(out, {1.4f, 0.65f, 0.6f, 0.2f, 1.f});
}

const ClipRecipe kClips[] = {
    {"suburb_birds", 12.f, true, 0.5f, Birds},
    {"suburb_crickets", 10.f, true, 0.45f, Crickets},
};
const bool kDefined = DefineClips(kClips);

}  // namespace
