// The hunters' own voices: the Partygoer's giggle, the Hound's bark (a loop for its scream channel),
// the Duller's moan and the SkinStealer's borrowed words. Each is a buzzing or breathy source shaped
// by a few vowel resonances, as the other monster voices are, with its own rhythm and register.
#include <algorithm>
#include <cmath>
#include <vector>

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

// Three band-passes summed: a vowel.
class Vowel {
 public:
  Vowel(float f1, float f2, float f3)
      : a_(BiquadType::Bandpass, f1, 5), b_(BiquadType::Bandpass, f2, 7), c_(BiquadType::Bandpass, f3, 9) {}
  void Retune(float f1, float f2, float f3) {
    a_.Set(BiquadType::Bandpass, f1, 5);
    b_.Set(BiquadType::Bandpass, f2, 7);
    c_.Set(BiquadType::Bandpass, f3, 9);
  }
  float Process(float x) { return a_.Process(x) + b_.Process(x) * 0.7f + c_.Process(x) * 0.35f; }

 private:
  Biquad a_, b_, c_;
};

void PartyGiggle(SynthRandom& rng, std::span<float> out) {
  // "Hee-hee-hee": quick breathy syllables on a high, rising-then-falling pitch, a grin you can hear.
  float len = Seconds(out);
  float base = rng.Range(520.f, 640.f);
  Oscillator voice(Wave::Saw);
  WhiteNoise breath(rng.Fork());
  Vowel ee(320, 2400, 3100);
  int syllables = 5 + rng.Below(3);
  float gap = (len - 0.35f) / static_cast<float>(syllables);
  std::vector<float> starts;
  for (int k = 0; k < syllables; ++k) starts.push_back(0.05f + gap * static_cast<float>(k) + rng.Range(-0.02f, 0.02f));
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i), level = 0, pitch = base;
    for (size_t k = 0; k < starts.size(); ++k) {
      float u = (t - starts[k]) / (gap * 0.7f);
      if (u < 0 || u > 1) continue;
      level = Hann01(u) * (1.f - 0.08f * static_cast<float>(k));
      pitch = base * (1.08f - 0.05f * static_cast<float>(k)) * (1.f + 0.12f * (1.f - u));
    }
    float src = voice.Next(pitch) * 0.6f + breath.Next() * 0.5f;
    out[i] = Drive(ee.Process(src) * 1.8f, 1.5f) * level;
  }
  ApplyReverb(out, {1.1f, 0.8f, 0.35f, 0.3f, 1.f});
}

void HoundBark(SynthRandom& rng, std::span<float> out) {
  // A loop of hoarse barks: a snap of noise, a falling chest tone and a rasp, three to a loop.
  std::vector<float> run = Scratch(out, 0.4f);
  float len = Seconds(out);
  float base = rng.Range(150.f, 190.f);
  int barks = 3;
  for (int k = 0; k < barks; ++k) {
    float at = len * static_cast<float>(k) / static_cast<float>(barks) + rng.Range(0.f, 0.06f);
    float dur = rng.Range(0.22f, 0.3f);
    AddNoiseBurst(run, at, {0.002f, 0.03f, 0.7f, BiquadType::Bandpass, rng.Range(900.f, 1300.f), 1.2f}, rng);
    Oscillator saw(Wave::Saw), rough;
    Vowel mouth(rng.Range(550.f, 700.f), rng.Range(1100.f, 1400.f), 2600);
    WhiteNoise rasp(rng.Fork());
    size_t b = SecondsToFrames(at), e = std::min(run.size(), SecondsToFrames(at + dur));
    for (size_t i = b; i < e; ++i) {
      float u = std::clamp((TimeOf(i) - at) / dur, 0.f, 1.f);  // the first frame may fall a hair early
      float f = base * (1.25f - 0.45f * u);
      float src = saw.Next(f) * (0.6f + 0.4f * rough.Next(27)) + rasp.Next() * 0.35f;
      run[i] += Drive(mouth.Process(src) * 2.2f, 2.5f) * Hann01(std::sqrt(u));
    }
  }
  FoldLoop(run, out);
  LoopReverb(out, {0.9f, 0.7f, 0.45f, 0.2f, 1.f});
}

void DullerMoan(SynthRandom& rng, std::span<float> out) {
  // A long, low, tired moan that sags in pitch and slowly opens from "oo" to "ah".
  float len = Seconds(out);
  float base = rng.Range(88.f, 110.f);
  Breakpoints contour{{0, 1.05f}, {len * 0.4f, 1.f}, {len, rng.Range(0.78f, 0.86f)}};
  Breakpoints env{{0, 0}, {len * 0.2f, 1}, {len * 0.75f, 0.8f}, {len * 0.97f, 0}};
  Oscillator voice(Wave::Saw), sub, wobble;
  PinkNoise air(rng.Fork());
  Vowel mouth(320, 800, 2300);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i), open = t / len;
    if (i % 64 == 0) mouth.Retune(320 + 480 * open, 800 + 400 * open, 2300 + 200 * open);
    float f = base * contour.At(t) * (1.f + 0.015f * wobble.Next(3.1f));
    float src = voice.Next(f) * 0.7f + sub.Next(f * 0.5f) * 0.4f + air.Next() * 0.2f;
    out[i] = Drive(mouth.Process(src) * 1.6f, 1.3f) * env.At(t);
  }
  ApplyReverb(out, {1.6f, 0.85f, 0.5f, 0.4f, 1.f});
}

void StealerMimic(SynthRandom& rng, std::span<float> out) {
  // Two human syllables, "hel-lo?", in a voice that is nearly right: a second voice a little off
  // pitch rings against the first, and the question's rise overshoots.
  float base = rng.Range(170.f, 210.f);
  float detune = rng.Range(1.035f, 1.06f);
  struct Syl {
    float at, dur, f1, f2, f3, rise;
  };
  const Syl syl[2] = {{0.15f, 0.32f, 530, 1850, 2500, 1.f}, {0.62f, 0.55f, 500, 900, 2400, rng.Range(1.5f, 1.8f)}};
  Oscillator a(Wave::Saw), b(Wave::Saw), ring;
  WhiteNoise hiss(rng.Fork());
  Vowel mouth(syl[0].f1, syl[0].f2, syl[0].f3);
  AddNoiseBurst(out, syl[0].at - 0.06f, {0.01f, 0.05f, 0.5f, BiquadType::Highpass, 2500, 0.7f}, rng);  // the "h"
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i), level = 0, pitch = base;
    for (const Syl& s : syl) {
      float u = (t - s.at) / s.dur;
      if (u < 0 || u > 1) continue;
      level = Hann01(u);
      pitch = base * (1.f + (s.rise - 1.f) * u * u);
      if (i % 64 == 0) mouth.Retune(s.f1, s.f2, s.f3);
    }
    float src = a.Next(pitch) * 0.5f + b.Next(pitch * detune) * 0.4f + hiss.Next() * 0.1f;
    src *= 0.7f + 0.3f * ring.Next(pitch * 0.71f);
    out[i] = Drive(mouth.Process(src) * 1.7f, 1.6f) * level;
  }
  ApplyReverb(out, {1.2f, 0.8f, 0.4f, 0.3f, 1.f});
}

constexpr bool kLoop = true, kOnce = false;

const ClipRecipe kClips[] = {
    {"party_giggle_1", 1.6f, kOnce, 0.75f, PartyGiggle},
    {"party_giggle_2", 1.6f, kOnce, 0.75f, PartyGiggle},
    {"hound_bark", 1.8f, kLoop, 0.9f, HoundBark},
    {"duller_moan_1", 3.2f, kOnce, 0.7f, DullerMoan},
    {"duller_moan_2", 3.2f, kOnce, 0.7f, DullerMoan},
    {"stealer_mimic_1", 1.6f, kOnce, 0.7f, StealerMimic},
    {"stealer_mimic_2", 1.6f, kOnce, 0.7f, StealerMimic},
};
const bool kDefined = DefineClips(kClips);

}  // namespace
