// Rooms and water, all loops. Steady tones have whole cycles in the loop; noise layers are rendered
// past the end and crossfaded into the start; drips and knocks ring over the seam by folding.
#include <cmath>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/gen_common.h"
#include "engine/audio/synth/generators.h"
#include "engine/audio/synth/loop.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/sound_parts.h"

namespace engine::synth {

namespace {
// A noise layer made loopable: fill renders a continuous stream one crossfade longer than the loop.
template <typename Fill>
std::vector<float> NoiseLayer(std::span<const float> out, float fadeSeconds, Fill fill) {
  std::vector<float> run = Scratch(out, fadeSeconds);
  fill(std::span<float>(run));
  std::vector<float> loop(out.size());
  CrossfadeLoop(run, loop);
  return loop;
}

void AddLayer(std::span<float> out, const std::vector<float>& layer, float gain) {
  for (size_t i = 0; i < out.size(); ++i) out[i] += layer[i] * gain;
}

// A drop into still water: a rising plink and a tap.
void AddDrop(std::span<float> out, float at, SynthRandom& rng, float gain) {
  float f0 = rng.Range(900.f, 1400.f);
  AddChirp(out, at, {f0, f0 * rng.Range(1.6f, 2.2f), 0.012f, 0.0005f, 0.02f, gain});
  AddNoiseBurst(out, at, {0.0001f, 0.0008f, 0.3f * gain, BiquadType::Highpass, 2000, 0.7f}, rng);
}

// Events placed anywhere in the loop, their rings folded over the seam.
template <typename Place>
std::vector<float> EventLayer(std::span<const float> out, float tailSeconds, Place place) {
  std::vector<float> run = Scratch(out, tailSeconds);
  place(std::span<float>(run));
  std::vector<float> loop(out.size());
  FoldLoop(run, loop);
  return loop;
}
}  // namespace

void DroneOffice(SynthRandom& rng, std::span<float> out) {
  size_t n = out.size();
  float len = Seconds(out);
  // Wiring in the walls and a low pad of slowly beating pairs.
  double hum[] = {LoopHz(60, n), LoopHz(120, n), LoopHz(180, n)};
  double pad[] = {LoopHz(55, n), LoopHz(55.25, n), LoopHz(82.5, n), LoopHz(82.75, n)};
  double breathe = LoopHz(1.0 / 6, n);
  for (size_t i = 0; i < n; ++i) {
    float h = SineCycles(CyclesAt(hum[0], i)) * 0.12f + SineCycles(CyclesAt(hum[1], i)) * 0.2f +
              SineCycles(CyclesAt(hum[2], i)) * 0.06f;
    float p = (SineCycles(CyclesAt(pad[0], i)) + SineCycles(CyclesAt(pad[1], i))) * 0.18f +
              (SineCycles(CyclesAt(pad[2], i) + 0.2) + SineCycles(CyclesAt(pad[3], i))) * 0.12f;
    out[i] = h + p;
  }
  // Air handling: dull pink noise, breathing slowly.
  PinkNoise pink(rng.Fork());
  Biquad dull(BiquadType::Lowpass, 350, 0.7f);
  std::vector<float> air = NoiseLayer(out, 1.f, [&](std::span<float> b) {
    for (float& s : b) s = dull.Process(pink.Next());
  });
  for (size_t i = 0; i < n; ++i) air[i] *= 0.7f + 0.3f * SineCycles(CyclesAt(breathe, i));
  AddLayer(out, air, 1.6f);
  // Something knocks, far off, once or twice.
  std::vector<float> knocks = EventLayer(out, 0.5f, [&](std::span<float> b) {
    for (int k = 1 + rng.Below(2); k > 0; --k) {
      float at = rng.Range(0.f, len);
      AddThud(b, at, {90, 60, 0.05f, 0.3f});
      AddThud(b, at + rng.Range(0.25f, 0.4f), {95, 60, 0.05f, 0.22f});
    }
  });
  LoopThrough(knocks, 0.05f, [](std::span<float> b) {
    OnePole far = OnePole::Lowpass(400);
    for (float& s : b) s = far.Process(s);
  });
  LoopReverb(knocks, {1.8f, 0.85f, 0.6f, 0.5f, 1.f});
  AddLayer(out, knocks, 1.f);
}

void DronePool(SynthRandom& rng, std::span<float> out) {
  size_t n = out.size();
  float len = Seconds(out);
  double deep = LoopHz(41.25, n), swell = LoopHz(1.0 / 12, n);
  double glass[] = {LoopHz(880, n), LoopHz(1046.5, n), LoopHz(659.25, n)};
  double glassSwell[] = {LoopHz(1.0 / 12, n), LoopHz(1.0 / 6, n), LoopHz(1.0 / 4, n)};
  float glassPhase[] = {rng.Uniform(), rng.Uniform(), rng.Uniform()};
  for (size_t i = 0; i < n; ++i) {
    float d = (SineCycles(CyclesAt(deep, i)) + 0.3f * SineCycles(CyclesAt(deep * 2, i))) *
              (0.7f + 0.3f * SineCycles(CyclesAt(swell, i)));
    float g = 0;
    for (int k = 0; k < 3; ++k) {
      float s = 0.5f + 0.5f * SineCycles(CyclesAt(glassSwell[k], i) + glassPhase[k]);
      g += SineCycles(CyclesAt(glass[k], i)) * s * s * 0.04f;  // glassy tones that come and go
    }
    out[i] = d * 0.5f + g;
  }
  // The hall's wash and the water lapping at the tiles.
  PinkNoise pink(rng.Fork());
  BrownNoise brown(rng.Fork());
  Biquad wash(BiquadType::Bandpass, 250, 0.7f);
  Biquad lap(BiquadType::Lowpass, 500, 0.7f);
  OnePole slow = OnePole::Lowpass(0.5f);
  SynthRandom wander = rng.Fork();
  std::vector<float> water = NoiseLayer(out, 1.f, [&](std::span<float> b) {
    for (float& s : b) {
      float lapLevel = 0.5f + 4.f * std::abs(slow.Process(wander.Bipolar()));
      s = wash.Process(pink.Next()) * 1.2f + lap.Process(brown.Next()) * lapLevel * 0.5f;
    }
  });
  AddLayer(out, water, 1.f);
  std::vector<float> drips = EventLayer(out, 0.2f, [&](std::span<float> b) {
    for (int k = 3 + rng.Below(2); k > 0; --k) AddDrop(b, rng.Range(0.f, len), rng, 0.12f);
  });
  AddLayer(out, drips, 1.f);
  LoopReverb(out, {2.f, 0.9f, 0.5f, 0.5f, 1.f});
}

void WaterDrip(SynthRandom& rng, std::span<float> out) {
  float len = Seconds(out);
  std::vector<float> drips = EventLayer(out, 0.2f, [&](std::span<float> b) {
    int count = 3 + rng.Below(3);
    for (int k = 0; k < count; ++k) AddDrop(b, (static_cast<float>(k) + rng.Range(0.1f, 0.9f)) * len / static_cast<float>(count), rng, 0.8f);
  });
  std::copy(drips.begin(), drips.end(), out.begin());
  LoopEcho(out, {0.23f, 0.3f, 0.25f, 3000});
  LoopReverb(out, {1.6f, 0.86f, 0.45f, 0.45f, 1.f});
}

void WaterFlow(SynthRandom& rng, std::span<float> out) {
  PinkNoise pink(rng.Fork());
  BrownNoise brown(rng.Fork());
  Biquad rush(BiquadType::Bandpass, 800, 0.5f);
  Biquad low(BiquadType::Lowpass, 300, 0.7f);
  std::vector<float> water = NoiseLayer(out, 0.5f, [&](std::span<float> b) {
    for (float& s : b) s = rush.Process(pink.Next()) * 0.5f + low.Process(brown.Next()) * 0.4f;
    // A stream is thousands of small bubbles, each a rising blip.
    float len = TimeOf(b.size());
    for (int k = static_cast<int>(250 * len); k > 0; --k) {
      float f0 = rng.Range(400.f, 2500.f);
      AddChirp(b, rng.Range(0.f, len),
               {f0, f0 * rng.Range(1.2f, 1.8f), 0.01f, 0.0005f, rng.Range(0.004f, 0.015f), rng.Range(0.02f, 0.12f)});
    }
  });
  std::copy(water.begin(), water.end(), out.begin());
  LoopReverb(out, {1.f, 0.75f, 0.5f, 0.15f, 1.f});
}

void Steam(SynthRandom& rng, std::span<float> out) {
  WhiteNoise white(rng.Fork());
  BrownNoise brown(rng.Fork());
  Biquad hiss(BiquadType::Highpass, 2000, 0.7f);
  Biquad jet(BiquadType::Bandpass, 5000, 0.7f);
  Biquad rumble(BiquadType::Lowpass, 150, 0.7f);
  OnePole flutter = OnePole::Lowpass(3);
  SynthRandom wander = rng.Fork();
  std::vector<float> steam = NoiseLayer(out, 0.3f, [&](std::span<float> b) {
    for (float& s : b) {
      float x = white.Next();
      float level = 0.8f + 2.f * flutter.Process(wander.Bipolar());  // the leak sputters a little
      s = (hiss.Process(x) + jet.Process(x) * 0.6f) * level + rumble.Process(brown.Next()) * 0.3f;
    }
  });
  std::copy(steam.begin(), steam.end(), out.begin());
}

}  // namespace engine::synth
