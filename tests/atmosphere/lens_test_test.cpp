// The scare lens: the sanity wobble from the distress, the stuttering tint and its way back, the punch.
#include "atmosphere/lens_test.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace {

// Checks the lens in two ways: the timing curves are asked directly for a value at a given moment,
// and the running effects are sampled from the volume after each frame. The wobble and the punch
// write the same distortion intensity, so SanityAuto decides which of them has it. The fixture
// assigns the volume and then runs one frame, in which the lens picks up the volume's effects; a
// test that sets up its own lens has to keep that order.
constexpr float kFrame = 0.02f;

class LensTestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::GameObject* go = engine::GameObject::Create("Lens");
    volume = go->AddComponent<engine::PostProcessVolume>();
    lens = go->AddComponent<LensTest>();
    lens->volume = volume;
    Frames(1);
  }
  void TearDown() override { engine::World::Get().Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(kFrame);
  }
  engine::PostProcessVolume* volume = nullptr;
  LensTest* lens = nullptr;
};

struct SanityCase {
  float sanity;
  float amplitude;  // of the intensity, after the volume's -1..1 range
  float xAmplitude;
};

class SanityWobbleTest : public LensTestTest, public ::testing::WithParamInterface<SanityCase> {};

TEST_P(SanityWobbleTest, TheLowerTheSanityTheHarderTheLensBends) {
  const SanityCase& c = GetParam();
  lens->playerSanity = c.sanity;
  lens->minIntensity = 0;
  lens->maxIntensity = -0.8f;
  // The starting values lie outside the possible range, so the first sample replaces them.
  float lo = 10, hi = -10, xHi = 0;
  for (int i = 0; i < 400; ++i) {  // 8 s: more than a full sin(time) wave
    Frames(1);
    lo = std::min(lo, volume->lensDistortion.intensity.value());
    hi = std::max(hi, volume->lensDistortion.intensity.value());
    xHi = std::max(xHi, volume->lensDistortion.xMultiplier.value());
    float s = volume->lensDistortion.scale;
    ASSERT_GE(s, 0.8f - 1e-5f);
    ASSERT_LE(s, 1.f + 1e-5f);
  }
  // The distress is (100 - sanity) / 100 held to 0..1: sanity 50 gives 0.5, hence 0.8 x 0.5 = 0.4
  // here and 0.5 for the x multiplier. 150 acts like 100, and -30 like 0. The wave swings both
  // ways, so the minus sign of maxIntensity does not show.
  EXPECT_NEAR(hi, c.amplitude, 0.01f);
  EXPECT_NEAR(lo, -c.amplitude, 0.01f);
  EXPECT_NEAR(xHi, c.xAmplitude, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Distress, SanityWobbleTest,
                         ::testing::Values(SanityCase{100, 0, 0}, SanityCase{150, 0, 0}, SanityCase{50, 0.4f, 0.5f},
                                           SanityCase{0, 0.8f, 1}, SanityCase{-30, 0.8f, 1}));

TEST_F(LensTestTest, TheDefaultMaximumEndsAtTheLimitOfTheRange) {
  lens->playerSanity = 0;
  float hi = 0;
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    hi = std::max(hi, std::fabs(volume->lensDistortion.intensity.value()));
  }
  // Exactly 1 is reached because the wave is cut off there. A peak of just 1, sampled each 0.02 s,
  // could be missed by up to 0.00005, too much for this comparison.
  EXPECT_FLOAT_EQ(hi, 1);
}

TEST_F(LensTestTest, TheFlickerDimsFourTimesThenTurnsRed) {
  const engine::Color white = LensTest::kWhite, grey = LensTest::kLightGrey, dark = LensTest::kDarkGrey,
                      red = LensTest::kRed;
  struct Case {
    float elapsed;
    engine::Color tint;
  } cases[] = {
      {0.05f, engine::Lerp(white, grey, 0.5f)}, {0.15f, engine::Lerp(grey, dark, 0.5f)},
      {0.75f, engine::Lerp(grey, dark, 0.5f)}, {0.65f, engine::Lerp(white, grey, 0.5f)},  {0.9f, engine::Lerp(dark, red, 0.5f)},
  };
  // A dimming lasts 0.2 s, half from white to grey and half from grey to dark, so 0.65 s is 0.05 s
  // into the fourth. The last leg runs from 0.8 to 1 s, which puts 0.9 s halfway to red, or
  // halfway from grey to white on the way back.
  for (const Case& c : cases) {
    engine::Color got = lens->TintAt(c.elapsed, false);
    EXPECT_NEAR(got.r, c.tint.r, 1e-4f) << c.elapsed;
    EXPECT_NEAR(got.g, c.tint.g, 1e-4f) << c.elapsed;
  }
  engine::Color back = lens->TintAt(0.9f, true);
  EXPECT_NEAR(back.g, engine::Lerp(grey, white, 0.5f).g, 1e-4f);

  lens->FlickerLights();
  int darkenings = 0;
  float last = 1;
  // 60 frames are 1.2 s, past the end of the 1 s sequence, so the final colour has settled.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    float g = volume->colorAdjustments.colorFilter.g;
    if (g > last + 0.3f) ++darkenings;  // a jump back up to white starts the next dimming
    last = g;
  }
  EXPECT_EQ(darkenings, 3) << "four dimmings: three jumps back to white between them";
  EXPECT_EQ(volume->colorAdjustments.colorFilter, red);
}

TEST_F(LensTestTest, AFlickerFollowedByABackToNormalEndsWhite) {
  lens->FlickerLights();
  Frames(1);
  lens->NormalScreen();
  // Long enough for the interrupted flicker to have reached red if it still had the last word.
  Frames(60);
  EXPECT_EQ(volume->colorAdjustments.colorFilter, LensTest::kWhite);
}

TEST_F(LensTestTest, ThePunchRisesFallsAndReturnsWhileTheWobbleWaits) {
  struct Case {
    float elapsed, intensity;
  } cases[] = {{0, 0}, {0.5f / 6, 0.2f}, {0.5f / 3 - 1e-4f, 0.4f}, {0.25f, -0.1f}, {0.5f * 2 / 3 - 1e-4f, -0.6f},
               {5.f / 12, -0.3f}, {0.5f, 0}, {0.7f, 0}};
  // Three legs of 1/6 s each: up to 0.4, down to -0.6, back to 0. At 0.25 s the second is half
  // done, (0.4 - 0.6) / 2 = -0.1. Points 0.0001 s before a corner are off by at most 0.0006,
  // inside the tolerance.
  for (const Case& c : cases) EXPECT_NEAR(LensTest::PunchAt(c.elapsed), c.intensity, 1e-3f) << c.elapsed;

  lens->ScareScreen();
  EXPECT_FALSE(lens->SanityAuto);
  float lowest = 1;
  // 22 frames are 0.44 s, past the low at 0.333 s but before the end at 0.5 s. The low falls
  // between two frames, which is why the check below allows 0.07.
  for (int i = 0; i < 22; ++i) {
    Frames(1);
    lowest = std::min(lowest, volume->lensDistortion.intensity.value());
  }
  EXPECT_NEAR(lowest, -0.6f, 0.07f) << "the punch is not cut off by the range";
  EXPECT_FALSE(lens->SanityAuto);
  // Now 0.52 s in, the punch is over and the wobble has the lens again.
  Frames(4);
  EXPECT_TRUE(lens->SanityAuto);
}

TEST_F(LensTestTest, AProfileWithoutTheEffectsIsLeftAlone) {
  engine::GameObject* go = engine::GameObject::Create("Bare");
  auto* bare = go->AddComponent<engine::PostProcessVolume>();
  bare->lensDistortion.present = false;
  bare->colorAdjustments.present = false;
  auto* l = go->AddComponent<LensTest>();
  l->volume = bare;
  Frames(1);
  EXPECT_EQ(l->lensDistortion, nullptr);
  // With the effects absent both calls must do nothing, and the intensity stays at 0.
  l->FlickerLights();
  l->ScareScreen();
  Frames(60);
  EXPECT_FLOAT_EQ(bare->lensDistortion.intensity, 0);
}

}  // namespace
