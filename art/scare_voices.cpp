// The sounds of the scares and of the cat's house: the jump scare's shriek, the smilers' breathy
// giggle, a bin striking the floor, a ceiling panel crashing down, and the Kitty's meow, its
// disapproving hiss, its purr and the hum of the portal it opens.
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

void JumpscareShriek(SynthRandom& rng, std::span<float> out) {
  // A slam, then a tearing scream: three detuned saws sweeping up, torn by noise, at full level.
  float len = Seconds(out);
  AddThud(out, 0, {90, 38, 0.25f, 1.2f});
  AddNoiseBurst(out, 0, {0.001f, 0.12f, 1.1f, BiquadType::Lowpass, 1800, 0.7f}, rng);
  Breakpoints env{{0, 0}, {0.03f, 1}, {len * 0.7f, 0.85f}, {len, 0}};
  Breakpoints pitch{{0, 620}, {0.25f, 1150}, {len, 980}};
  Oscillator a(Wave::Saw), b(Wave::Saw), c(Wave::Square), flutter;
  WhiteNoise tear(rng.Fork());
  Biquad bite(BiquadType::Bandpass, 2600, 1.2f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i), f = pitch.At(t) * (1.f + 0.04f * flutter.Next(11));
    float src = a.Next(f) * 0.5f + b.Next(f * 1.013f) * 0.4f + c.Next(f * 0.497f) * 0.25f + tear.Next() * 0.45f;
    out[i] += Drive(bite.Process(src) * 3.f + src * 0.3f, 3.f) * env.At(t);
  }
  ApplyReverb(out, {0.8f, 0.6f, 0.3f, 0.25f, 1.f});
}

void SmilerGiggle(SynthRandom& rng, std::span<float> out) {
  // A whispered "hh-hh-hh" close to the ear: breath bursts through a grinning "ee".
  float len = Seconds(out);
  WhiteNoise breath(rng.Fork());
  Biquad ee(BiquadType::Bandpass, 2500, 3), low(BiquadType::Bandpass, 380, 4);
  int bursts = 6;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i), level = 0;
    for (int k = 0; k < bursts; ++k) {
      float at = 0.1f + (len - 0.4f) * static_cast<float>(k) / static_cast<float>(bursts);
      float u = (t - at) / 0.16f;
      if (u >= 0 && u <= 1) level = Hann01(u) * (1.f - 0.1f * static_cast<float>(k));
    }
    float n = breath.Next();
    out[i] = (ee.Process(n) * 1.4f + low.Process(n) * 0.8f) * level;
  }
  ApplyReverb(out, {1.4f, 0.8f, 0.4f, 0.35f, 1.f});
}

void BinKnock(SynthRandom& rng, std::span<float> out) {
  // A metal bin hits the floor, bounces once and rolls a little.
  AddModalHit(out, 0.0f, {{310, 0.25f, 1}, {720, 0.18f, 0.6f}, {1490, 0.1f, 0.4f}}, 1.f, rng);
  AddThud(out, 0.0f, {140, 70, 0.06f, 0.7f});
  AddModalHit(out, 0.32f, {{330, 0.2f, 1}, {760, 0.14f, 0.5f}}, 0.5f, rng);
  WhiteNoise roll(rng.Fork());
  Biquad rumble(BiquadType::Bandpass, 420, 2);
  for (size_t i = SecondsToFrames(0.45f); i < out.size(); ++i) {
    float t = TimeOf(i), u = (t - 0.45f) / 0.6f;
    if (u > 1) break;
    out[i] += rumble.Process(roll.Next()) * 0.35f * (1.f - u) * (0.7f + 0.3f * std::sin(t * 40.f));
  }
  ApplyReverb(out, {1.f, 0.7f, 0.3f, 0.3f, 1.f});
}

void CeilingCrash(SynthRandom& rng, std::span<float> out) {
  // A ceiling panel gives: a creak, the crash of board and grid, dust trickling after.
  Oscillator creak(Wave::Saw);
  Biquad wood(BiquadType::Bandpass, 700, 5);
  for (size_t i = 0; i < SecondsToFrames(0.35f) && i < out.size(); ++i) {
    float t = TimeOf(i);
    out[i] += wood.Process(creak.Next(55 + 30 * t)) * 0.5f * Hann01(t / 0.35f);
  }
  AddThud(out, 0.38f, {110, 45, 0.18f, 1.2f});
  AddNoiseBurst(out, 0.38f, {0.002f, 0.25f, 1.f, BiquadType::Lowpass, 2400, 0.7f}, rng);
  AddModalHit(out, 0.4f, {{520, 0.2f, 0.8f}, {1330, 0.12f, 0.5f}}, 0.6f, rng);
  WhiteNoise dust(rng.Fork());
  Biquad hiss(BiquadType::Highpass, 3000, 0.7f);
  for (size_t i = SecondsToFrames(0.6f); i < out.size(); ++i) {
    float u = (TimeOf(i) - 0.6f) / 1.2f;
    if (u > 1) break;
    out[i] += hiss.Process(dust.Next()) * 0.12f * (1.f - u);
  }
  ApplyReverb(out, {1.2f, 0.75f, 0.35f, 0.3f, 1.f});
}

// The cat's voice: a buzzing source through a mouth that opens and closes ("mi-aa-oo").
void Meow(SynthRandom& rng, std::span<float> out) {
  float len = Seconds(out);
  float base = rng.Range(520.f, 640.f);
  Breakpoints pitch{{0, 0.85f}, {len * 0.35f, 1.15f}, {len, 0.75f}};
  Breakpoints env{{0, 0}, {0.06f, 1}, {len * 0.6f, 0.8f}, {len, 0}};
  Oscillator voice(Wave::Saw), vib;
  Biquad f1(BiquadType::Bandpass, 800, 4), f2(BiquadType::Bandpass, 1800, 6);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i), open = std::sin(std::clamp(t / len, 0.f, 1.f) * 3.14159f);
    if (i % 64 == 0) {
      f1.Set(BiquadType::Bandpass, 500 + 600 * open, 4);
      f2.Set(BiquadType::Bandpass, 1500 + 700 * open, 6);
    }
    float src = voice.Next(base * pitch.At(t) * (1.f + 0.01f * vib.Next(6)));
    out[i] = Drive(f1.Process(src) * 1.5f + f2.Process(src) * 0.8f, 1.4f) * env.At(t);
  }
  ApplyReverb(out, {0.7f, 0.5f, 0.25f, 0.2f, 1.f});
}

void KittyHiss(SynthRandom& rng, std::span<float> out) {
  // A disapproving hiss that ends in a low, put-out growl.
  float len = Seconds(out);
  WhiteNoise air(rng.Fork());
  Biquad sh(BiquadType::Highpass, 2800, 0.8f);
  Oscillator growl(Wave::Saw), rough;
  Biquad chest(BiquadType::Lowpass, 500, 0.8f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i), u = t / len;
    float hiss = sh.Process(air.Next()) * Hann01(std::min(1.f, t / 0.7f));
    float g = u > 0.45f ? chest.Process(growl.Next(95) * (0.6f + 0.4f * rough.Next(23))) * Hann01((u - 0.45f) / 0.55f) : 0.f;
    out[i] = hiss * 0.8f + Drive(g * 2.f, 1.5f) * 0.6f;
  }
}

void Purr(SynthRandom& rng, std::span<float> out) {
  // A loop of purring: a low rumble pulsing about 25 times a second, breathing in and out; made
  // longer than the loop and folded, so the rumble's noise meets itself at the seam.
  std::vector<float> run = Scratch(out, 0.5f);
  BrownNoise body(rng.Fork());
  Biquad low(BiquadType::Lowpass, 240, 0.8f);
  for (size_t i = 0; i < run.size(); ++i) {
    double pulse = 0.5 + 0.5 * std::sin(kTwoPi * CyclesAt(25, i));
    double cycle = 0.6 + 0.4 * std::sin(kTwoPi * CyclesAt(1.0 / 1.3, i));
    run[i] = low.Process(body.Next()) * static_cast<float>(pulse * pulse * cycle) * 2.5f;
  }
  FoldLoop(run, out);
}

void PortalHum(SynthRandom& rng, std::span<float> out) {
  // The opening of the way out: a rising shimmer of tones over a deep swell.
  float len = Seconds(out);
  Oscillator a, b, c, d;
  WhiteNoise air(rng.Fork());
  Biquad shimmer(BiquadType::Bandpass, 3200, 2);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i), u = t / len, rise = 1.f + 0.5f * u;
    float tone = a.Next(110 * rise) * 0.5f + b.Next(165 * rise) * 0.3f + c.Next(440 * rise) * 0.15f + d.Next(660 * rise * 1.01f) * 0.1f;
    out[i] = (tone + shimmer.Process(air.Next()) * 0.3f) * Hann01(u) * 0.9f;
  }
  ApplyReverb(out, {1.8f, 0.85f, 0.5f, 0.4f, 1.f});
}

constexpr bool kLoop = true, kOnce = false;

const ClipRecipe kClips[] = {
    {"jumpscare_shriek", 1.8f, kOnce, 1.0f, JumpscareShriek},
    {"smiler_giggle", 1.6f, kOnce, 0.7f, SmilerGiggle},
    {"bin_knock", 1.2f, kOnce, 0.9f, BinKnock},
    {"ceiling_crash", 2.0f, kOnce, 0.9f, CeilingCrash},
    {"kitty_meow", 0.9f, kOnce, 0.7f, Meow},
    {"kitty_hiss", 1.5f, kOnce, 0.8f, KittyHiss},
    {"kitty_purr", 2.6f, kLoop, 0.5f, Purr},
    {"portal_hum", 3.0f, kOnce, 0.8f, PortalHum},
};
const bool kDefined = DefineClips(kClips);

}  // namespace
