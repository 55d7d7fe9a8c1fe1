// The player's body: breathing is shaped noise through mouth-like bands; the heart is two muffled
// low thumps. All loops: each breath fades to nothing before the seam, the heart's ring is folded.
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
// Two resonances of the mouth and throat over breath noise.
class BreathBand {
 public:
  BreathBand(float f1, float q1, float f2, float q2, float mix)
      : low_(BiquadType::Bandpass, f1, q1), high_(BiquadType::Bandpass, f2, q2), mix_(mix) {}
  float Process(float x) { return low_.Process(x) + high_.Process(x) * mix_; }

 private:
  Biquad low_, high_;
  float mix_;
};

struct BreathCycle {
  Breakpoints in, out;
};

// One clip of breaths: the inhale through a higher, tighter band, the exhale lower and looser.
void RenderBreaths(SynthRandom& rng, std::span<float> out, const std::vector<BreathCycle>& cycles, float rasp,
                   float voice) {
  PinkNoise pink(rng.Fork());
  BreathBand inhale(rng.Range(1100.f, 1400.f), 1.6f, rng.Range(2500.f, 3000.f), 2.2f, 0.5f);
  BreathBand exhale(rng.Range(650.f, 800.f), 1.2f, rng.Range(1400.f, 1700.f), 2.f, 0.4f);
  Oscillator throat(Wave::Saw);
  Biquad voiced(BiquadType::Bandpass, 600, 2.f);
  float throatHz = rng.Range(105.f, 130.f);
  for (size_t i = 0; i < out.size(); ++i) {
    float t = TimeOf(i);
    float x = pink.Next();
    float ein = 0, eout = 0;
    for (const BreathCycle& c : cycles) {
      ein += c.in.At(t);
      eout += c.out.At(t);
    }
    // Rasp: the throat flutters on a heavy breath.
    float flutter = 1.f + rasp * SineCycles(t * 35.0);
    float v = voiced.Process(throat.Next(throatHz)) * voice;
    out[i] = inhale.Process(x) * ein * 0.8f * flutter + (exhale.Process(x) + v) * eout * flutter;
  }
}
}  // namespace

void BreathCalm(SynthRandom& rng, std::span<float> out) {
  float a = rng.Range(-0.05f, 0.05f);
  std::vector<BreathCycle> cycles{{
      Breakpoints{{0.3f, 0}, {0.9f + a, 0.7f}, {1.5f, 0.5f}, {1.75f, 0}},
      Breakpoints{{2.0f, 0}, {2.3f + a, 0.9f}, {3.2f, 0.4f}, {3.9f, 0}},
  }};
  RenderBreaths(rng, out, cycles, 0.f, 0.f);
  LoopReverb(out, {0.6f, 0.7f, 0.5f, 0.1f, 1.f});
}

void BreathHeavy(SynthRandom& rng, std::span<float> out) {
  float half = Seconds(out) / 2;
  std::vector<BreathCycle> cycles;
  for (int c = 0; c < 2; ++c) {
    float b = static_cast<float>(c) * half, j = rng.Range(-0.03f, 0.03f);
    cycles.push_back({Breakpoints{{b + 0.05f, 0}, {b + 0.15f + j, 1}, {b + 0.35f, 0.6f}, {b + 0.43f, 0}},
                      Breakpoints{{b + 0.5f, 0}, {b + 0.58f + j, 1}, {b + 0.8f, 0.6f}, {b + 1.1f, 0}}});
  }
  RenderBreaths(rng, out, cycles, 0.3f, 0.25f);
  LoopReverb(out, {0.6f, 0.7f, 0.5f, 0.1f, 1.f});
}

void Heartbeat(SynthRandom& rng, std::span<float> out) {
  std::vector<float> run = Scratch(out, 0.6f);
  float beat = Seconds(out) / 2;  // two beats a loop
  for (int b = 0; b < 2; ++b) {
    float at = 0.03f + static_cast<float>(b) * beat + rng.Range(-0.008f, 0.008f);
    float gap = rng.Range(0.25f, 0.29f);
    AddThud(run, at, {62, 40, 0.06f, 1.f});
    AddNoiseBurst(run, at, {0.004f, 0.04f, 0.5f, BiquadType::Lowpass, 150, 0.7f}, rng);
    AddThud(run, at + gap, {78, 48, 0.045f, 0.65f});
    AddNoiseBurst(run, at + gap, {0.004f, 0.03f, 0.3f, BiquadType::Lowpass, 150, 0.7f}, rng);
  }
  FoldLoop(run, out);
  // Heard from inside the chest.
  LoopThrough(out, 0.05f, [](std::span<float> b) {
    Biquad chest(BiquadType::Lowpass, 180, 0.8f);
    for (float& s : b) s = chest.Process(s);
  });
}

}  // namespace engine::synth
