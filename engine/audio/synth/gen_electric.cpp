// Lights and machines: all of them loops, built on tones with a whole number of cycles in the loop
// so the tonal part needs no crossfade; crackles and ticks ring over the seam by folding.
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
// Mains at 60 Hz makes a tube flicker and hum at twice that.
constexpr double kMainsHum = 120.0;

// Sparse arcing ticks of a tired tube, at random over the loop, folded so a tick near the end rings on.
void AddCrackle(std::span<float> out, SynthRandom& rng, float perSecond, float gain, float hz) {
  std::vector<float> run = Scratch(out, 0.05f);
  float len = Seconds(out);
  int count = static_cast<int>(perSecond * len + 0.5f);
  for (int c = 0; c < count; ++c) {
    float at = rng.Range(0.f, len);
    int burst = 1 + rng.Below(3);  // arcs come in little clusters
    for (int b = 0; b < burst; ++b)
      AddNoiseBurst(run, at + static_cast<float>(b) * rng.Range(0.008f, 0.03f),
                    {0.0002f, rng.Range(0.0015f, 0.006f), gain * rng.Range(0.3f, 1.f), BiquadType::Highpass, hz, 0.7f},
                    rng);
  }
  std::vector<float> folded(out.size());
  FoldLoop(run, folded);
  for (size_t i = 0; i < out.size(); ++i) out[i] += folded[i];
}

// Harmonics of the hum with amplitudes falling as 1/k^tilt, each with its own starting phase.
class Harmonics {
 public:
  Harmonics(SynthRandom& rng, int count, float tilt) {
    for (int k = 1; k <= count; ++k) {
      phase_.push_back(rng.Uniform());
      gain_.push_back(1.f / std::pow(static_cast<float>(k), tilt));
    }
  }
  float At(size_t i) const {
    float y = 0;
    for (size_t k = 0; k < gain_.size(); ++k) y += SineCycles(CyclesAt(kMainsHum * static_cast<double>(k + 1), i) + phase_[k]) * gain_[k];
    return y;
  }

 private:
  std::vector<double> phase_;
  std::vector<float> gain_;
};
}  // namespace

void HumFluorescent(SynthRandom& rng, std::span<float> out) {
  size_t n = out.size();
  Harmonics tone(rng, 6, 1.3f);
  double slow = LoopHz(0.25, n), slower = LoopHz(0.75, n);
  for (size_t i = 0; i < n; ++i) {
    // The ballast's level breathes a little.
    float swell = 1.f + 0.06f * SineCycles(CyclesAt(slow, i)) + 0.03f * SineCycles(CyclesAt(slower, i) + 0.3);
    out[i] = Drive(tone.At(i) * 0.45f, 1.4f) * swell;
  }
  AddCrackle(out, rng, 2.5f, 0.35f, 1500);
}

void BuzzFluorescent(SynthRandom& rng, std::span<float> out) {
  size_t n = out.size();
  float len = Seconds(out);
  Harmonics tone(rng, 24, 0.8f);
  // A failing tube: its light and its buzz dip now and then.
  struct Dip {
    float at, width, depth;
  };
  std::vector<Dip> dips;
  for (int d = 3 + rng.Below(3); d > 0; --d)
    dips.push_back({rng.Range(0.15f, len - 0.25f), rng.Range(0.03f, 0.12f), rng.Range(0.5f, 0.9f)});
  for (size_t i = 0; i < n; ++i) {
    float t = TimeOf(i);
    float gate = 1;
    for (const Dip& d : dips) gate *= 1.f - d.depth * Hann01((t - d.at) / d.width + 0.5f);
    out[i] = Drive(tone.At(i) * 0.5f, 3.f) * gate;
  }
  // The buzz lives in the upper mids: a band lifted out of the same tone, through the loop.
  std::vector<float> band(out.begin(), out.end());
  LoopThrough(band, 0.02f, [](std::span<float> b) {
    Biquad f(BiquadType::Bandpass, 2500, 0.8f);
    for (float& s : b) s = f.Process(s);
  });
  for (size_t i = 0; i < n; ++i) out[i] = out[i] * 0.6f + band[i] * 0.9f;
  AddCrackle(out, rng, 7.f, 0.6f, 1200);
  for (const Dip& d : dips)  // the arc spits as the light drops out
    for (int k = 0; k < 4; ++k)
      AddNoiseBurst(out, d.at + rng.Range(-d.width, d.width) * 0.4f,
                    {0.0002f, 0.003f, 0.5f, BiquadType::Highpass, 1800, 0.7f}, rng);
}

void RadarHum(SynthRandom& rng, std::span<float> out) {
  static const float kMotorGains[8] = {1.f, 0.354f, 0.192f, 0.125f, 0.089f, 0.068f, 0.054f, 0.044f};  // 1/k^1.5
  size_t n = out.size();
  float len = Seconds(out);
  double motor = LoopHz(100, n), mains = LoopHz(50, n), whine = LoopHz(1500, n), turn = LoopHz(2.f / len, n);
  // The dish's sweep: a band of air that swells as it comes round.
  std::vector<float> air = Scratch(out, 0.25f);
  PinkNoise pink(rng.Fork());
  Biquad band(BiquadType::Bandpass, 900, 0.8f);
  for (float& s : air) s = band.Process(pink.Next());
  std::vector<float> airLoop(n);
  CrossfadeLoop(air, airLoop);
  for (size_t i = 0; i < n; ++i) {
    float rot = SineCycles(CyclesAt(turn, i));
    float m = 0;
    for (int k = 1; k <= 8; ++k) m += SineCycles(CyclesAt(motor * k, i)) * kMotorGains[k - 1];
    out[i] = m * 0.5f * (1.f + 0.25f * rot) + SineCycles(CyclesAt(mains, i)) * 0.3f +
             SineCycles(CyclesAt(whine, i)) * 0.08f * (0.6f + 0.4f * rot) + airLoop[i] * (0.5f + 0.5f * rot);
  }
  // A relay ticks once a turn.
  std::vector<float> ticks = Scratch(out, 0.05f);
  for (float at : {0.1f, 0.1f + len / 2})
    AddModalHit(ticks, at, {{3200, 0.004f, 1.f}, {5100, 0.003f, 0.6f}}, 0.6f, rng);
  std::vector<float> folded(n);
  FoldLoop(ticks, folded);
  for (size_t i = 0; i < n; ++i) out[i] += folded[i];
}

void Siren(SynthRandom& rng, std::span<float> out) {
  size_t n = out.size();
  double period = static_cast<double>(n) / kSynthRate;
  // Rise and fall once a loop. The phase is the integral of the pitch: centre * t plus a cosine term
  // that comes back to itself at the seam, and centre * period is a whole number of cycles.
  double centre = LoopHz(rng.Range(780.f, 860.f), n), swing = 350;
  double wobble = swing * period / (2.0 * 3.14159265358979);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSynthRate;
    double ph = centre * t - wobble * std::cos(2.0 * 3.14159265358979 * t / period);
    out[i] = SineCycles(ph) + 0.35f * SineCycles(2 * ph) + 0.2f * SineCycles(3 * ph) + 0.1f * SineCycles(4 * ph);
  }
  // Far off down the halls: dulled, thrown back by the walls.
  LoopThrough(out, 0.02f, [](std::span<float> b) {
    OnePole far = OnePole::Lowpass(2500);
    for (float& s : b) s = far.Process(s);
  });
  LoopEcho(out, {0.42f, 0.35f, 0.35f, 2000});
  LoopReverb(out, {1.6f, 0.85f, 0.5f, 0.35f, 1.f});
}

}  // namespace engine::synth
