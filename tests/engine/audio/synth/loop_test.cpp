#include "engine/audio/synth/loop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth/filter.h"
#include "engine/audio/synth/synth_random.h"

using namespace engine;

namespace {

std::vector<float> Noise(size_t n, uint64_t seed) {
  SynthRandom rng(seed);
  std::vector<float> v(n);
  for (float& s : v) s = rng.Bipolar();
  return v;
}

TEST(FoldLoopTest, WrapsEverythingPastTheEndOntoTheStartEvenMoreThanOnce) {
  std::vector<float> src(10, 0.f);
  src[1] = 1;
  src[5] = 2;   // one loop later than 1
  src[9] = 4;   // two loops later than 1
  src[2] = 8;
  std::vector<float> out(4);
  FoldLoop(src, out);
  EXPECT_EQ(out, (std::vector<float>{0, 1 + 2 + 4, 8, 0}));
}

TEST(LoopThroughTest, FiltersAsIfTheLoopRepeatedForever) {
  // The filter's steady state over a repeating loop, the long way: many passes, keep the last.
  std::vector<float> loop = Noise(1000, 7);
  std::vector<float> steady;
  Biquad ref(BiquadType::Lowpass, 300, 2.f);
  for (int pass = 0; pass < 30; ++pass)
    for (float s : loop) steady.push_back(ref.Process(s));
  std::vector<float> last(steady.end() - 1000, steady.end());

  LoopThrough(loop, 0.5f, [](std::span<float> b) {
    Biquad f(BiquadType::Lowpass, 300, 2.f);
    for (float& s : b) s = f.Process(s);
  });
  for (size_t i = 0; i < loop.size(); ++i) ASSERT_NEAR(loop[i], last[i], 1e-4f) << i;
}

TEST(CrossfadeLoopTest, StartContinuesFromTheEndAndLeavesTheRestAlone) {
  std::vector<float> src = Noise(1200, 3);
  std::vector<float> out(1000);
  CrossfadeLoop(src, out);
  // The first sample is the one the render made right after the last: no jump at the seam.
  EXPECT_FLOAT_EQ(out[0], src[1000]);
  for (size_t i = 200; i < 1000; ++i) ASSERT_EQ(out[i], src[i]);
  // In the blend the level holds: equal power keeps uncorrelated noise as loud as elsewhere.
  double blend = 0, rest = 0;
  for (size_t i = 0; i < 200; ++i) blend += out[i] * out[i];
  for (size_t i = 200; i < 1000; ++i) rest += out[i] * out[i];
  EXPECT_NEAR(blend / 200, rest / 800, 0.25 * rest / 800);
}

TEST(FinishClipTest, ScalesToThePeakAndRoundsTo16Bits) {
  std::vector<float> clip = {0.f, 0.5f, -2.f, 1.f, 0.f};
  EXPECT_EQ(FinishClip(clip, 0.8f, true), 0u);
  EXPECT_FLOAT_EQ(clip[2], -std::round(0.8f * 32767) / 32767);
  for (float s : clip) EXPECT_FLOAT_EQ(s * 32767, std::round(s * 32767));
}

TEST(FinishClipTest, SilencesAndCountsSamplesThatAreNotNumbers) {
  std::vector<float> clip(100, 0.25f);
  clip[10] = std::nanf("");
  clip[20] = INFINITY;
  EXPECT_EQ(FinishClip(clip, 0.5f, true), 2u);
  EXPECT_EQ(clip[10], 0.f);
  EXPECT_EQ(clip[20], 0.f);
  EXPECT_NEAR(clip[30], 0.5f, 1e-4f);  // the bad ones did not set the scale
}

TEST(FinishClipTest, FadesTheEndsOfAOneShotButNotOfALoop) {
  std::vector<float> once(4410, 1.f), loop(4410, 1.f);
  FinishClip(once, 1.f, false);
  FinishClip(loop, 1.f, true);
  EXPECT_EQ(once.front(), 0.f);
  EXPECT_EQ(once.back(), 0.f);
  EXPECT_EQ(once[2000], 1.f);
  EXPECT_EQ(loop.front(), 1.f);
  EXPECT_EQ(loop.back(), 1.f);
}

}  // namespace
