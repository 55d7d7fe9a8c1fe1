// Monsters: a voice is a buzzing source (saw, subharmonic, breath) through mouth resonances, then
// driven hard. Screams are loops for the scream channel; growls, whispers and bites are one-shots.
#include <cmath>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/gen_common.h"
#include "engine/audio/synth/generators.h"
#include "engine/audio/synth/loop.h"
#include "engine/audio/synth/noise.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/reverb.h"
#include "engine/audio/synth/sound_parts.h"

namespace engine::synth {

namespace {
// Builds creature sounds by passing a raw source through resonant filters and shaping it over
// time, with a reverb as the last step. FormantBank supplies the mouth for Scream and
// VoiceWhisper, while Growl uses a low-pass and a peak filter, and Bite layers bursts, a thud and
// swept noise. Scream renders into a scratch buffer that is then turned into a loop in the output;
// the others work in the output directly.
struct Formant {
  float hz, q, gain;
};

class FormantBank {
 public:
  // The filter count comes from formants_, not from f, which has already been moved from. Shift(1)
  // then tunes the filters to their unshifted pitches, so the bank is ready for Process.
  explicit FormantBank(std::vector<Formant> f) : formants_(std::move(f)), filters_(formants_.size()) { Shift(1); }
  // Moves every resonance by the same ratio: a mouth opening and closing.
  void Shift(float ratio) {
    // The ratio applies to the stored pitch, not to the last shifted one, so calls don't
    // accumulate: Shift(1.06f) twice leaves a 900 Hz formant at 954.
    for (size_t k = 0; k < formants_.size(); ++k)
      filters_[k].Set(BiquadType::Bandpass, formants_[k].hz * ratio, formants_[k].q);
  }
  float Process(float x) {
    float y = 0;
    for (size_t k = 0; k < filters_.size(); ++k) y += filters_[k].Process(x) * formants_[k].gain;
    return y;
  }

 private:
  // Must stay declared before filters_, because members are initialised in declaration order and
  // filters_ takes its size from this one.
  std::vector<Formant> formants_;
  std::vector<Biquad> filters_;
};
}  // namespace

void Scream(SynthRandom& rng, std::span<float> out) {
  std::vector<float> run = Scratch(out, 0.3f);
  // Measured on the scratch buffer, not on the output, so the pitch contour spans everything that
  // gets rendered.
  float len = TimeOf(run.size());
  float base = rng.Range(330.f, 520.f);
  float vibRate = rng.Range(5.f, 7.f), vibDepth = rng.Range(0.04f, 0.07f), ring = base * rng.Range(0.68f, 0.78f);
  float mouthRate = rng.Range(0.5f, 0.9f);
  Breakpoints contour{{0, rng.Range(0.85f, 0.95f)}, {len * 0.3f, 1.f}, {len * 0.6f, rng.Range(1.03f, 1.1f)},
                      {len, rng.Range(0.92f, 1.f)}};
  FormantBank mouth({{rng.Range(800.f, 1000.f), 5, 1.f}, {rng.Range(1200.f, 1600.f), 6, 0.8f},
                     {rng.Range(2500.f, 3000.f), 8, 0.5f}});
  Oscillator saw(Wave::Saw), sub(Wave::Square), ringOsc;
  OnePole jitterSmooth = OnePole::Lowpass(15);
  WhiteNoise breath(rng.Fork());
  SynthRandom jitter = rng.Fork();
  for (size_t i = 0; i < run.size(); ++i) {
    float t = TimeOf(i);
    if (i % 64 == 0) mouth.Shift(1.f + 0.06f * std::sin(kTwoPi * mouthRate * t));
    float wob = jitterSmooth.Process(jitter.Bipolar()) * 0.3f;
    // Vibrato and jitter are summed before they scale the pitch. With base 400, contour 1, depth
    // 0.05 and no jitter, the vibrato peaks at 420 Hz.
    float f = base * contour.At(t) * (1.f + vibDepth * std::sin(kTwoPi * vibRate * t) + wob);
    float src = saw.Next(f) * 0.8f + sub.Next(f * 0.5f) * 0.25f + breath.Next() * 0.25f;
    src *= 0.55f + 0.45f * ringOsc.Next(ring);  // a second, unrelated pitch: the inhuman rasp
    float level = 0.8f + 0.2f * std::sin(kTwoPi * 1.3f * t);
    // The level is applied after Drive, so the slow swell between 0.6 and 1 changes the loudness
    // and not the amount of distortion.
    run[i] = Drive(mouth.Process(src) * 2.f, 2.5f) * level;
  }
  // The output gets its samples here, so the reverb has to follow.
  CrossfadeLoop(run, out);
  LoopReverb(out, {1.f, 0.78f, 0.4f, 0.2f, 1.f});
}

void Growl(SynthRandom& rng, std::span<float> out) {
  float len = Seconds(out);
  float base = rng.Range(60.f, 85.f), roughHz = rng.Range(22.f, 30.f);
  Breakpoints contour{{0, 0.9f}, {len * 0.3f, rng.Range(1.f, 1.08f)}, {len * 0.7f, 1.f}, {len, 0.85f}};
  // The envelope is back at zero by 95% of the length, which leaves the end of the buffer to the
  // reverb's tail.
  Breakpoints env{{0, 0}, {len * 0.14f, 1}, {len * 0.6f, 0.85f}, {len * 0.95f, 0}};
  Oscillator saw(Wave::Saw), subOsc, roughOsc;
  WhiteNoise rasp(rng.Fork());
  Biquad raspBand(BiquadType::Bandpass, 350, 0.8f);
  Biquad throat(BiquadType::Lowpass, rng.Range(700.f, 900.f), 0.9f);
  Biquad chest(BiquadType::Peak, 450, 1.f, 6.f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    float f = base * contour.At(t);
    float rough = 0.55f + 0.45f * roughOsc.Next(roughHz);  // the rattle of a growl
    // The rattle scales the saw and the rasp but not the octave below, which holds steady
    // underneath.
    float src = saw.Next(f) * rough + subOsc.Next(f * 0.5f) * 0.4f + raspBand.Process(rasp.Next()) * rough * 0.5f;
    out[i] = Drive(chest.Process(throat.Process(src)) * 1.5f, 2.f) * env.At(t);
  }
  ApplyReverb(out, {0.8f, 0.7f, 0.5f, 0.12f, 1.f});
}

void VoiceWhisper(SynthRandom& rng, std::span<float> out) {
  // Vowel resonances: a, e, i, o, u.
  static const float kVowels[5][3] = {
      {800, 1200, 2500}, {500, 1900, 2500}, {300, 2300, 3000}, {500, 900, 2400}, {320, 800, 2300}};
  float len = Seconds(out);
  float t = rng.Range(0.08f, 0.15f);
  int phrase = 4 + rng.Below(3);
  // Stopping 0.6 s before the end leaves room for a whole syllable, which takes at most 0.36 s
  // from t, tail included. A buffer too short for this gets no syllables.
  while (t < len - 0.6f) {
    float dur = rng.Range(0.12f, 0.28f);
    if (rng.Uniform() < 0.5f)  // a hissed consonant first
      AddNoiseBurst(out, t, {0.015f, rng.Range(0.02f, 0.04f), 0.6f, BiquadType::Highpass, rng.Range(4000.f, 6000.f), 0.8f},
                    rng);
    const float* v = kVowels[rng.Below(5)];
    float onset = t + 0.03f;
    FormantBank mouth({{v[0], 6, 1.f}, {v[1], 8, 0.7f}, {v[2], 10, 0.4f}});
    size_t b = SecondsToFrames(onset), e = std::min(out.size(), SecondsToFrames(onset + dur + 0.05f));
    // The noise is drawn from rng itself, not from a fork, so changing a syllable's length also
    // changes the random choices that follow.
    for (size_t i = b; i < e; ++i) out[i] += mouth.Process(rng.Bipolar()) * Hann01((TimeOf(i) - onset) / dur) * 1.4f;
    // With t = 0.10 and dur = 0.20 the onset is 0.13, and the next syllable starts between 0.36
    // and 0.45, before any breath is added.
    t = onset + dur + rng.Range(0.03f, 0.12f);
    if (--phrase == 0) {  // a breath between phrases
      t += rng.Range(0.25f, 0.4f);
      phrase = 3 + rng.Below(3);
    }
  }
  OnePole thin = OnePole::Highpass(300);
  for (float& s : out) s = thin.Process(s);
  ApplyReverb(out, {1.3f, 0.82f, 0.4f, 0.35f, 1.f});
}

void Bite(SynthRandom& rng, std::span<float> out) {
  float at = 0.01f;
  // Jaws meeting: a snap and a blow.
  AddNoiseBurst(out, at, {0.0003f, 0.005f, 1.f, BiquadType::Highpass, 800, 0.7f}, rng);
  AddThud(out, at, {120, 60, 0.04f, 0.9f});
  // Crunch: crackles bunched near the start.
  for (int c = 10 + rng.Below(6); c > 0; --c) {
    float u = rng.Uniform();
    // Squaring u does the bunching: u = 0.5 lands 62.5 ms into the 250 ms spread, so about half
    // the crackles fall in its first quarter.
    AddNoiseBurst(out, at + 0.02f + u * u * 0.25f,
                  {0.0002f, rng.Range(0.001f, 0.004f), rng.Range(0.3f, 0.8f), BiquadType::Bandpass,
                   rng.Range(1500.f, 4000.f), 1.5f},
                  rng);
  }
  // The wet part: a resonant band sweeping down through brown noise.
  BrownNoise wet(rng.Fork());
  Biquad squelch;
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    // Runs from 0 at 0.05 s to 1 at 0.45 s, taking the band from 1500 to 300 Hz, with 900 at 0.25
    // s. Without the clamp the centre would reach 0 Hz at 0.55 s.
    float u = std::clamp((t - 0.05f) / 0.4f, 0.f, 1.f);
    if (i % 32 == 0) squelch.Set(BiquadType::Bandpass, 1500 - 1200 * u, 4.f);
    out[i] += squelch.Process(wet.Next()) * Hann01((t - 0.05f) / 0.4f) * 1.2f;
  }
  ApplyReverb(out, {0.6f, 0.7f, 0.4f, 0.1f, 1.f});
}

}  // namespace engine::synth
