// Footsteps: a heel strike and a softer toe strike, then what the ground does with them.
// Carpet swallows the highs (thud and scuff), tile rings, concrete grits, water splashes.
#include <cmath>

#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/generators.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/sound_parts.h"
#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/synth_constants.h"

namespace engine::synth {

namespace {
// Renders one footstep on one of four grounds into the caller's buffer, layer by layer. Carpet,
// tile and concrete take their timing from PickStrikes; water has an entry and a lift-off instead.
// Tile and concrete apply their reverb last, so that it covers the whole step. Times are in
// seconds from the start of the buffer.
constexpr float kDt = 1.f / kSynthRate;

struct Strikes {
  float heel, toe, toeGain;
};
Strikes PickStrikes(SynthRandom& rng) {
  Strikes s;
  s.heel = rng.Range(0.004f, 0.012f);
  s.toe = s.heel + rng.Range(0.06f, 0.095f);
  s.toeGain = rng.Range(0.45f, 0.7f);
  return s;
}
}  // namespace

void StepCarpet(SynthRandom& rng, std::span<float> out) {
  Strikes s = PickStrikes(rng);
  AddThud(out, s.heel, {rng.Range(85.f, 100.f), rng.Range(48.f, 58.f), rng.Range(0.035f, 0.05f), 1.f});
  AddThud(out, s.toe, {rng.Range(90.f, 110.f), rng.Range(55.f, 65.f), rng.Range(0.025f, 0.04f), s.toeGain});
  // The pile brushing the sole: dull, soft-edged noise.
  PinkNoise pink(rng.Fork());
  Biquad dull(BiquadType::Lowpass, rng.Range(450.f, 700.f), 0.7f);
  OnePole muffle = OnePole::Lowpass(1200);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) * kDt;
    float env = 0.9f * Strike(t - s.heel, 0.008f, 0.05f) + 0.7f * s.toeGain * Strike(t - s.toe, 0.012f, 0.07f);
    // Assigns instead of adding, because the thuds already in the buffer are part of the muffler's
    // input; adding would put them back undulled. The thuds must therefore be written before this
    // loop.
    out[i] = muffle.Process(out[i] + dull.Process(pink.Next()) * env);
  }
}

void StepTile(SynthRandom& rng, std::span<float> out) {
  Strikes s = PickStrikes(rng);
  // Drawn once, outside the loop, so heel and toe ring the same tile.
  float f1 = rng.Range(1900.f, 2400.f), f2 = rng.Range(3100.f, 3700.f), f3 = rng.Range(4800.f, 5600.f);
  for (auto [at, g] : {std::pair{s.heel, 1.f}, std::pair{s.toe, s.toeGain}}) {
    AddNoiseBurst(out, at, {0.0003f, 0.0025f, g * 0.8f, BiquadType::Highpass, 2500, 0.7f}, rng);
    AddModalHit(out, at, {{f1, rng.Range(0.035f, 0.06f), 1.f}, {f2, 0.03f, 0.7f}, {f3, 0.02f, 0.5f}}, g * 0.5f, rng);
    AddThud(out, at, {150, 95, 0.02f, g * 0.45f});
  }
  ApplyReverb(out, {0.5f, 0.72f, 0.2f, 0.22f, 1.f});  // a hard, small room
}

void StepConcrete(SynthRandom& rng, std::span<float> out) {
  Strikes s = PickStrikes(rng);
  AddThud(out, s.heel, {rng.Range(110.f, 130.f), rng.Range(70.f, 80.f), 0.03f, 1.f});
  AddThud(out, s.toe, {125, 80, 0.025f, s.toeGain});
  // Grit under the sole: band noise chopped into grains of random strength.
  Biquad grit(BiquadType::Bandpass, rng.Range(1200.f, 1600.f), 0.9f);
  Biquad scrape(BiquadType::Bandpass, rng.Range(2000.f, 2600.f), 1.5f);
  SynthRandom noise = rng.Fork();
  float grain = 1;
  float scrapeAt = s.toe + 0.01f, scrapeLen = rng.Range(0.05f, 0.08f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) * kDt;
    // The strength is held for 40 samples at a time, which makes the chopping. Index 0 qualifies
    // too, so the starting value of 1 is replaced before use.
    if (i % 40 == 0) grain = 0.3f + 0.7f * noise.Uniform();
    float env = Strike(t - s.heel, 0.002f, 0.035f) + s.toeGain * Strike(t - s.toe, 0.002f, 0.03f);
    out[i] += grit.Process(noise.Bipolar()) * env * grain * 0.9f;
    // With the toe at 0.09 and a length of 0.06, the scrape spans 0.10 to 0.16 s, and t = 0.13
    // gives 0.5, mid-window.
    out[i] += scrape.Process(noise.Bipolar()) * Hann01((t - scrapeAt) / scrapeLen) * 0.25f;
  }
  ApplyReverb(out, {0.7f, 0.7f, 0.45f, 0.12f, 1.f});
}

void StepWater(SynthRandom& rng, std::span<float> out) {
  float at = rng.Range(0.005f, 0.012f);
  float lift = at + rng.Range(0.18f, 0.24f);
  // The splash: noise whose band rises as the spray flies up.
  Biquad splash;
  Biquad lifted(BiquadType::Bandpass, rng.Range(1000.f, 1400.f), 1.2f);
  Biquad slosh(BiquadType::Lowpass, 350, 0.8f);
  SynthRandom white = rng.Fork();
  BrownNoise brown(rng.Fork());
  float top = rng.Range(2200.f, 2900.f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) * kDt;
    // Index 0 tunes the filter before its first sample. With top at 2500 the centre is 700 Hz at
    // contact, 1600 after 60 ms, and stays at 2500 from 120 ms on.
    if (i % 32 == 0) splash.Set(BiquadType::Bandpass, 700 + (top - 700) * std::min((t - at) / 0.12f, 1.f), 1.2f);
    out[i] += splash.Process(white.Bipolar()) * Strike(t - at, 0.006f, 0.09f);
    out[i] += lifted.Process(white.Bipolar()) * Strike(t - lift, 0.03f, 0.08f) * 0.5f;
    out[i] += slosh.Process(brown.Next()) * Strike(t - at, 0.02f, 0.15f) * 0.6f;
  }
  // Bubbles and drops falling back: short rising blips.
  int bubbles = 8 + rng.Below(7);
  for (int b = 0; b < bubbles; ++b) {
    // The end pitch is a multiple of f0 above 1, so the blip rises: 1000 Hz ends between 1300 and
    // 2000.
    float f0 = rng.Range(600.f, 1500.f);
    AddChirp(out, at + rng.Range(0.02f, 0.35f),
             {f0, f0 * rng.Range(1.3f, 2.f), rng.Range(0.015f, 0.03f), 0.001f, rng.Range(0.01f, 0.03f),
              rng.Range(0.08f, 0.2f)});
  }
}

}  // namespace engine::synth
