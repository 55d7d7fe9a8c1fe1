/*
 * Tests the parts the clips are built from, one at a time: the fast sine, the oscillators, the
 * filters, the resonator and the seeded random numbers. Most cases run a known input through a
 * part for one second at 44100 Hz and measure the result with ToneAt or Rms. The limits are ratios
 * or loose tolerances, so they check the sound's behaviour rather than exact samples.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/oscillator.h"
#include "engine/audio/synth/synth_random.h"
#include "tests/engine/audio/synth/signal_measures.h"

using namespace engine;
using namespace engine::test;

namespace {

TEST(SineCyclesTest, MatchesTheLibrarySine) {
  // The step doesn't divide a cycle evenly, so the six cycles are probed at different phases.
  // Starting at -3 covers negative input too.
  for (double c = -3; c < 3; c += 0.001237)
    ASSERT_NEAR(SineCycles(c), std::sin(2 * M_PI * c), 2e-6) << c;
}

struct WaveCase {
  Wave wave;
  float hz;
};
class OscillatorTest : public ::testing::TestWithParam<WaveCase> {};

// The probes at 0.7 and 1.3 times the pitch fall between the harmonics: a 110 Hz saw is checked at
// 77 and 143 Hz, where it should have almost nothing. One second holds a whole number of cycles at
// these pitches, so a wave without offset averages close to zero.
TEST_P(OscillatorTest, SoundsAtItsFrequencyWithoutOffset) {
  Oscillator osc(GetParam().wave);
  std::vector<float> x(44100);
  for (float& s : x) s = osc.Next(GetParam().hz);
  double f = GetParam().hz;
  EXPECT_GT(ToneAt(x, f), 50 * ToneAt(x, f * 1.3));
  EXPECT_GT(ToneAt(x, f), 50 * ToneAt(x, f * 0.7));
  double mean = 0;
  for (float s : x) mean += s;
  EXPECT_NEAR(mean / static_cast<double>(x.size()), 0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Waves, OscillatorTest,
                         ::testing::Values(WaveCase{Wave::Sine, 440}, WaveCase{Wave::Saw, 110}, WaveCase{Wave::Square, 220},
                                           WaveCase{Wave::Triangle, 330}));

// A sine at probe Hz goes through the filter, and its output level divided by its input level must
// lie between minGain and maxGain.
struct FilterCase {
  BiquadType type;
  float cutoff, probe;
  double minGain, maxGain;
};
class BiquadTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(BiquadTest, PassesAndStopsWhereItShould) {
  const FilterCase& c = GetParam();
  Biquad f(c.type, c.cutoff, 0.707f);
  std::vector<float> in(44100), out(44100);
  for (size_t i = 0; i < in.size(); ++i) {
    in[i] = SineCycles(c.probe * double(i) / 44100);
    out[i] = f.Process(in[i]);
  }
  // The first 4410 frames, a tenth of a second, are left out because the filter is still settling
  // from silence. Input and output skip the same stretch, so the sine's own level cancels out. For
  // the 500 Hz lowpass probed at 5000 Hz, a second-order slope gives about (500/5000)^2 = 0.01,
  // under the 0.02 limit.
  std::span<const float> settled(out.begin() + 4410, out.end());
  double gain = Rms(settled) / Rms(std::span<const float>(in.begin() + 4410, in.end()));
  EXPECT_GE(gain, c.minGain);
  EXPECT_LE(gain, c.maxGain);
}

INSTANTIATE_TEST_SUITE_P(Cases, BiquadTest,
                         ::testing::Values(FilterCase{BiquadType::Lowpass, 500, 100, 0.95, 1.05},
                                           FilterCase{BiquadType::Lowpass, 500, 5000, 0, 0.02},
                                           FilterCase{BiquadType::Highpass, 2000, 200, 0, 0.02},
                                           FilterCase{BiquadType::Highpass, 2000, 10000, 0.95, 1.05},
                                           FilterCase{BiquadType::Bandpass, 1000, 1000, 0.95, 1.05},
                                           FilterCase{BiquadType::Bandpass, 1000, 8000, 0, 0.2},
                                           FilterCase{BiquadType::Notch, 1000, 1000, 0, 0.05}));

TEST(ResonatorTest, RingsAtItsPitchAndDiesAwayAtItsRate) {
  Resonator r(2000, 0.05f);
  std::vector<float> x(44100);
  // A single impulse followed by zeros: what comes out after it is the resonator's own ringing.
  x[0] = r.Process(1.f);
  for (size_t i = 1; i < x.size(); ++i) x[i] = r.Process(0.f);
  EXPECT_GT(ToneAt(x, 2000), 50 * ToneAt(x, 2600));
  // After one time constant the ring is down to about 1/e.
  auto peakNear = [&](size_t at) {
    // At 2000 Hz a cycle takes about 22 frames, so 100 frames hold more than four and the search
    // is sure to meet a crest.
    float p = 0;
    for (size_t i = at; i < at + 100; ++i) p = std::max(p, std::abs(x[i]));
    return p;
  };
  // 0.05 s is 2205 frames, where the peak should be about 0.37 of the first one.
  EXPECT_NEAR(peakNear(2205) / peakNear(0), std::exp(-1.f), 0.05);
  EXPECT_NEAR(peakNear(0), 1.f, 0.1);
}

TEST(SynthRandomTest, NameSeedsAreStableAndDistinct) {
  // A change in the hash would silently change every clip (and leave old caches looking valid).
  EXPECT_EQ(SynthRandom::HashName("scream_1"), 0xbc0d4f9802eab536ull);  // FNV-1a of the name, computed separately
  // Two generators seeded by one name must agree, or a clip would differ from render to render.
  // Another name must start another sequence.
  SynthRandom a("scream_1"), b("scream_1"), c("scream_2");
  uint64_t x = a.Next();
  EXPECT_EQ(x, b.Next());
  EXPECT_NE(x, c.Next());
}

}  // namespace
