// The family home's sounds and the ending's music: the boy's sobbing and his giggle (a small voice
// made of a buzzing source through vowel formants), the house at night (a case clock, the fridge's
// hum, rain on the windows), the house answering a father who tries to leave (a slam and a long
// groan of the frame), the television's hiss, and a quiet, bright music box for the reunion.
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

struct Vowel {
  float f1, f2, f3;
};
constexpr Vowel kEe{320, 2700, 3300}, kAh{800, 1250, 2800}, kUh{600, 1050, 2500};

// One syllable of a child's voice: a glottal buzz gliding from f0 to f1 Hz, a breath of noise,
// shaped by three formant filters, with a quick swell in and a softer fall.
void AddSyllable(std::span<float> out, float at, float length, float f0, float f1, Vowel v, float gain, float breath,
                 SynthRandom& rng) {
  size_t b = std::min(out.size(), SecondsToFrames(at));
  size_t e = std::min(out.size(), b + SecondsToFrames(length));
  Oscillator glottis(Wave::Saw), wobble;
  WhiteNoise air(rng.Fork());
  Biquad r1(BiquadType::Bandpass, v.f1, 6), r2(BiquadType::Bandpass, v.f2, 9), r3(BiquadType::Bandpass, v.f3, 10);
  float len = std::max(length, 0.01f);
  for (size_t i = b; i < e; ++i) {
    float t = TimeOf(i - b) / len;
    float hz = f0 + (f1 - f0) * t;
    hz *= 1.f + 0.02f * wobble.Next(6.5f);
    float src = glottis.Next(hz) * (1.f - breath) + air.Next() * breath;
    float voiced = r1.Process(src) + 0.6f * r2.Process(src) + 0.25f * r3.Process(src);
    float env = SmoothStep(t / 0.15f) * (1.f - SmoothStep((t - 0.55f) / 0.45f));
    out[i] += voiced * env * gain;
  }
}

void ChildGiggle(SynthRandom& rng, std::span<float> out) {
  std::vector<float> run = Scratch(out, 0);
  float at = 0.05f;
  const int hees = 6 + rng.Below(3);
  for (int i = 0; i < hees; ++i) {
    float len = rng.Range(0.07f, 0.1f);
    float pitch = rng.Range(520, 600) - 12.f * static_cast<float>(i);
    AddSyllable(run, at, len, pitch * 1.08f, pitch, kEe, 0.9f - 0.05f * static_cast<float>(i), 0.25f, rng);
    AddNoiseBurst(run, at + len, {0.005f, 0.04f, 0.08f, BiquadType::Bandpass, 2500, 1.f}, rng);  // the breath between
    at += len + rng.Range(0.05f, 0.07f);
  }
  AddSyllable(run, at + 0.05f, 0.35f, 640, 470, kAh, 0.8f, 0.2f, rng);  // and a happy "ah" at the end
  std::copy(run.begin(), run.begin() + static_cast<std::ptrdiff_t>(out.size()), out.begin());
  ApplyReverb(out, {0.4f, 0.55f, 0.5f, 0.15f, 1.f});
}

// A loop of small, shaking sobs: a catch of breath, three falling "uh"s, a pause.
void ChildSob(SynthRandom& rng, std::span<float> out) {
  std::vector<float> run = Scratch(out, 1.f);
  float len = Seconds(out), at = 0.2f;
  while (at < len - 1.f) {
    AddNoiseBurst(run, at, {0.08f, 0.12f, 0.25f, BiquadType::Bandpass, 1800, 1.5f}, rng);  // the gasp in
    at += 0.3f;
    for (int k = 0; k < 3; ++k) {
      float l = rng.Range(0.16f, 0.24f), p = rng.Range(430, 470) - 25.f * static_cast<float>(k);
      AddSyllable(run, at, l, p, p * 0.82f, kUh, 0.7f, 0.35f, rng);
      at += l + rng.Range(0.08f, 0.14f);
    }
    at += rng.Range(0.9f, 1.3f);
  }
  FoldLoop(run, out);
  LoopReverb(out, {0.4f, 0.55f, 0.5f, 0.18f, 1.f});
}

// The house at night, eight seconds that repeat: the case clock's tick and tock, the fridge's hum
// slowly beating, rain ticking on the glass.
void HouseNight(SynthRandom& rng, std::span<float> out) {
  size_t n = out.size();
  std::vector<float> run = Scratch(out, 0.5f);
  float len = Seconds(out);
  for (int s = 0; s < static_cast<int>(len); ++s) {
    float at = static_cast<float>(s) + 0.5f;  // off the seam: a tick's strike would click there
    bool tock = s % 2 == 1;
    AddModalHit(run, at, {{tock ? 1650.f : 2100.f, 0.02f, 1}, {tock ? 3100.f : 3900.f, 0.012f, 0.5f}, {620, 0.04f, 0.4f}},
                0.25f, rng);
  }
  for (int d = 0; d < 40; ++d)  // single drops on the pane
    AddModalHit(run, rng.Range(0.f, len), {{rng.Range(3000, 5000), 0.006f, 1}}, 0.04f, rng);
  FoldLoop(run, out);
  // The rain is endless noise: rendered longer and crossfaded onto itself at the seam.
  std::vector<float> rain = Scratch(out, 1.f);
  PinkNoise drops(rng.Fork());
  Biquad rainTone(BiquadType::Lowpass, 1400, 0.7f);
  for (float& x : rain) x = 0.05f * rainTone.Process(drops.Next());
  std::vector<float> rainLoop(n, 0.f);
  CrossfadeLoop(rain, rainLoop);
  double hum = LoopHz(50, n), hum2 = LoopHz(100, n), hum3 = LoopHz(150, n), beat = LoopHz(0.25, n);
  for (size_t i = 0; i < n; ++i) {
    float swell = 0.7f + 0.3f * SineCycles(CyclesAt(beat, i));
    out[i] += (0.05f * SineCycles(CyclesAt(hum, i)) + 0.03f * SineCycles(CyclesAt(hum2, i)) +
               0.012f * SineCycles(CyclesAt(hum3, i))) * swell;
    out[i] += rainLoop[i];
  }
  LoopReverb(out, {0.5f, 0.6f, 0.5f, 0.15f, 1.f});
}

// The house will not let him go: the door slams back in its frame and the whole frame groans.
void HouseSlam(SynthRandom& rng, std::span<float> out) {
  float len = Seconds(out);
  AddThud(out, 0.02f, {90, 38, 0.22f, 1.f});
  AddNoiseBurst(out, 0.02f, {0.001f, 0.08f, 0.5f, BiquadType::Lowpass, 900, 0.7f}, rng);
  for (int k = 0; k < 8; ++k)  // the latch and the hinges rattling
    AddModalHit(out, 0.05f + rng.Range(0.f, 0.35f), {{rng.Range(700, 1100), 0.03f, 1}, {2300, 0.015f, 0.5f}}, 0.18f, rng);
  Oscillator a(Wave::Saw), b(Wave::Saw, 0.3);
  Biquad low(BiquadType::Lowpass, 300, 2.f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    float g = SmoothStep((t - 0.4f) / 1.2f) * (1.f - SmoothStep((t - 2.f) / (len - 2.2f)));
    float hz = 46.f - 6.f * t / len;
    if (i % 64 == 0) low.Set(BiquadType::Lowpass, 220.f + 180.f * std::sin(t * 1.7f), 2.f);
    out[i] += low.Process(a.Next(hz) + b.Next(hz * 1.03f)) * g * 0.35f;
  }
  ApplyReverb(out, {1.0f, 0.75f, 0.45f, 0.3f, 1.f});
}

void TvHiss(SynthRandom& rng, std::span<float> out) {
  WhiteNoise hiss(rng.Fork());
  Biquad band(BiquadType::Bandpass, 4200, 0.6f);
  for (float& s : out) s = band.Process(hiss.Next());
}

// A bell of the music box: a struck comb tooth, its inharmonic partials dying at their own rates.
void AddBell(std::span<float> out, float at, float hz, float gain) {
  size_t b = std::min(out.size(), SecondsToFrames(at));
  size_t e = std::min(out.size(), b + SecondsToFrames(2.5f));
  for (size_t i = b; i < e; ++i) {
    float t = TimeOf(i - b);
    float s = std::sin(kTwoPi * hz * t) * std::exp(-t * 2.2f) + 0.35f * std::sin(kTwoPi * hz * 2.76f * t) * std::exp(-t * 5.f) +
              0.12f * std::sin(kTwoPi * hz * 5.4f * t) * std::exp(-t * 9.f);
    out[i] += s * gain * std::min(1.f, t / 0.002f);
  }
}

float Note(int semitonesFromC4) { return 261.63f * std::pow(2.f, static_cast<float>(semitonesFromC4) / 12.f); }

// The reunion: a music box in C over a soft pad, C, A minor, F, G, each chord three seconds,
// twice round: slow, bright and unhurried, nothing in it that frightens.
void Reunion(SynthRandom& rng, std::span<float> out) {
  (void)rng;
  std::vector<float> run = Scratch(out, 3.f);
  const int chords[4][3] = {{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}};
  const int melody[4][6] = {{12, 16, 19, 16, 24, 19}, {9, 12, 16, 12, 21, 16}, {5, 9, 12, 9, 17, 12}, {7, 11, 14, 11, 19, 14}};
  const float chordTime = Seconds(out) / 8.f, step = chordTime / 6.f;
  for (int round = 0; round < 2; ++round)
    for (int c = 0; c < 4; ++c) {
      float t0 = chordTime * static_cast<float>(round * 4 + c);
      for (int k = 0; k < 6; ++k) {
        int note = melody[c][k] + (round == 1 && k == 4 ? 2 : 0);  // the second time round it reaches a little higher
        AddBell(run, t0 + step * static_cast<float>(k), Note(note), 0.16f);
      }
      for (int tone : chords[c]) AddBell(run, t0, Note(tone - 12), 0.07f);
    }
  FoldLoop(run, out);
  // The pad: the chord tones as soft triangles, each chord faded into the next.
  Oscillator voices[3] = {Oscillator(Wave::Triangle), Oscillator(Wave::Triangle), Oscillator(Wave::Triangle)};
  Biquad warm(BiquadType::Lowpass, 900, 0.7f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    int c = static_cast<int>(t / chordTime) % 4;
    float within = std::fmod(t, chordTime) / chordTime;
    float g = std::sqrt(std::sin(0.5f * kTwoPi * within));  // silent at each change of chord, and so at the seam
    float pad = 0;
    for (int v = 0; v < 3; ++v) pad += voices[v].Next(Note(chords[c][v]));
    out[i] += warm.Process(pad) * g * 0.05f;
  }
  LoopReverb(out, {1.6f, 0.82f, 0.35f, 0.3f, 1.f});
}

constexpr bool kOnce = false, kLoops = true;

const ClipRecipe kClips[] = {
    {"child_giggle", 1.6f, kOnce, 0.8f, ChildGiggle},
    {"child_sob", 6.f, kLoops, 0.45f, ChildSob},
    {"house_night", 8.f, kLoops, 0.35f, HouseNight},
    {"house_slam", 4.5f, kOnce, 0.95f, HouseSlam},
    {"tv_hiss", 2.f, kLoops, 0.12f, TvHiss},
    {"reunion_music", 24.f, kLoops, 0.6f, Reunion},
};
const bool kDefined = DefineClips(kClips);

}  // namespace
