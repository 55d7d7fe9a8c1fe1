// Chase music: four bars at 120 beats a minute in D, leaning on the flat second for dread: kick on
// every beat, a driving eighth-note bass, clashing stabs, metal on the backbeat, ticking hats and a
// high trembling string. Notes that ring past the end are folded onto the start, like the reverb.
#include <cmath>

#include "engine/audio/synth/envelope.h"
#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/gen_common.h"
#include "engine/audio/synth/generators.h"
#include "engine/audio/synth/loop.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/sound_parts.h"

namespace engine::synth {

namespace {
constexpr float kD2 = 73.416f;
float Semitones(float base, int s) { return base * std::pow(2.f, static_cast<float>(s) / 12.f); }

// A synth note: detuned saws through a low-pass, struck envelope.
void AddNote(std::span<float> out, float at, float hz, float decay, float cutoff, float gain) {
  StrikeEnvelope env(0.005f, decay);
  size_t b = std::min(out.size(), SecondsToFrames(at));
  size_t e = std::min(out.size(), b + env.AudibleFrames());
  Oscillator a(Wave::Saw), c(Wave::Saw, 0.37);
  Biquad lp(BiquadType::Lowpass, cutoff, 1.5f);
  for (size_t i = b; i < e; ++i) out[i] += lp.Process(a.Next(hz) + c.Next(hz * 1.006f)) * env.Next() * gain;
}
}  // namespace

void ChaseMusic(SynthRandom& rng, std::span<float> out) {
  const float beat = Seconds(out) / 16;  // four bars of four
  std::vector<float> run = Scratch(out, 1.5f);
  static const int kBass[4][8] = {
      {0, 0, 0, 1, 0, 0, 3, 1}, {0, 0, 0, 1, 0, 0, 5, 3}, {0, 0, 0, 1, 0, 0, 3, 1}, {-2, -2, 0, 1, 3, 1, 0, -1}};
  for (int bar = 0; bar < 4; ++bar) {
    float b0 = static_cast<float>(bar * 4) * beat;
    for (int k = 0; k < 8; ++k) {
      float at = b0 + static_cast<float>(k) * beat / 2;
      AddNote(run, at, Semitones(kD2, kBass[bar][k]), 0.09f, k % 2 ? 420.f : 600.f, k % 2 ? 0.32f : 0.42f);
    }
    // Stab: D, E flat and A together, a cluster that never resolves.
    for (int s : {12, 13, 19}) AddNote(run, b0, Semitones(kD2, 12 + s), 0.3f, 1800, 0.12f);
    if (bar == 3)
      for (int s : {20, 25}) AddNote(run, b0 + 2.5f * beat, Semitones(kD2, 12 + s), 0.25f, 2200, 0.1f);
    for (int q = 0; q < 4; ++q) {
      float at = b0 + static_cast<float>(q) * beat;
      AddThud(run, at, {150, 48, 0.09f, 1.f});
      AddNoiseBurst(run, at, {0.0002f, 0.003f, 0.3f, BiquadType::Highpass, 3000, 0.7f}, rng);
      if (q % 2 == 1) {
        AddModalHit(run, at, {{523, 0.25f, 1.f}, {1387, 0.18f, 0.7f}, {2291, 0.12f, 0.5f}, {3790, 0.08f, 0.35f}}, 0.25f,
                    rng);
        AddNoiseBurst(run, at, {0.0005f, 0.05f, 0.35f, BiquadType::Bandpass, 5000, 0.8f}, rng);
      }
      for (int h = 0; h < 4; ++h)
        AddNoiseBurst(run, at + static_cast<float>(h) * beat / 4, {0.0002f, 0.012f, h == 2 ? 0.16f : 0.09f, BiquadType::Highpass, 7000, 0.7f},
                      rng);
    }
  }
  FoldLoop(run, out);
  // The string: a whole number of cycles and tremolo beats in the loop, swelling over two bars.
  size_t n = out.size();
  double a5 = LoopHz(880, n), bb5 = LoopHz(932.33, n), trem = LoopHz(8, n), swell = LoopHz(0.25, n);
  for (size_t i = 0; i < n; ++i) {
    float s = SineCycles(CyclesAt(a5, i)) + 0.5f * SineCycles(CyclesAt(bb5, i));
    float g = (0.6f + 0.4f * SineCycles(CyclesAt(trem, i))) * (0.5f - 0.5f * SineCycles(CyclesAt(swell, i) + 0.25));
    out[i] += s * g * 0.06f;
  }
  for (float& s : out) s = Drive(s, 1.3f);
  LoopReverb(out, {1.2f, 0.8f, 0.4f, 0.18f, 1.f});
}

}  // namespace engine::synth
