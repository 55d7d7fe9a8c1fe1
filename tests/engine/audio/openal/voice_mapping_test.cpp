/*
 * Checks the arithmetic between the engine's voices and OpenAL, with no device involved. MapVoice
 * turns a voice and the listener's pose into source settings: position, distance model, pitch and
 * gain. HeardGain then works out from such settings how loud the voice is at the listener, so its
 * tests feed it MapVoice's result. Inputs that OpenAL would refuse or misread, such as negative
 * distances or NaN, are expected to come out as usable values.
 */
#include "engine/audio/openal/voice_mapping.h"

#include <AL/al.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

VoiceParams At(Vec3 position, float blend) {
  VoiceParams p;
  p.position = position;
  p.spatialBlend = blend;
  return p;
}

TEST(VoiceMappingTest, FlatVoicePlaysAtTheHeadWithoutFallOff) {
  AlVoiceSettings s = MapVoice(At({10, 0, 30}, 0), {});
  EXPECT_TRUE(s.relative);
  ExpectNear(s.position, {0, 0, 0});
  EXPECT_EQ(s.rolloffFactor, 0);
}

TEST(VoiceMappingTest, PositionedVoiceIsInTheWorldWithZFlipped) {
  // The listener stands elsewhere and is turned, so any use of his pose would show in the
  // position.
  AlVoiceSettings s = MapVoice(At({1, 2, 3}, 1), {{5, 5, 5}, Quat::Euler(0, 90, 0)});
  EXPECT_FALSE(s.relative);
  ExpectNear(s.position, {1, 2, -3});  // the listener's pose is OpenAL's business here
  EXPECT_EQ(s.rolloffFactor, 1);
}

TEST(VoiceMappingTest, PartlyBlendedVoiceKeepsItsDirectionFromTheListenerButComesCloser) {
  // The listener at (0,0,10) turned to face +x: a source 4 ahead of him is in front, at 4 * blend.
  AlListenerPose listener{{0, 0, 10}, Quat::Euler(0, 90, 0)};
  // The offset (4, 0, 0) lies straight ahead of him, so it is (0, 0, 4) in his own frame. Halved
  // by the blend that is (0, 0, 2), and the z flip makes it -2.
  AlVoiceSettings s = MapVoice(At({4, 0, 10}, 0.5f), listener);
  EXPECT_TRUE(s.relative);
  ExpectNear(s.position, {0, 0, -2});  // OpenAL's forward is -z
  // One on his right (world -z from there) is to the right, +x.
  ExpectNear(MapVoice(At({0, 0, 6}, 0.25f), listener).position, {1, 0, 0});
}

// The mode and the first two distances go in; the model, reference and max are what should come
// out.
struct RolloffCase {
  AudioRolloffMode mode;
  float minDistance, maxDistance;
  int model;
  float reference, max;
};
class RolloffTest : public ::testing::TestWithParam<RolloffCase> {};

TEST_P(RolloffTest, PicksTheModelAndSaneDistances) {
  const RolloffCase& c = GetParam();
  VoiceParams p = At({}, 1);
  p.rolloff = c.mode;
  p.minDistance = c.minDistance;
  p.maxDistance = c.maxDistance;
  AlVoiceSettings s = MapVoice(p, {});
  EXPECT_EQ(s.distanceModel, c.model);
  EXPECT_FLOAT_EQ(s.referenceDistance, c.reference);
  EXPECT_FLOAT_EQ(s.maxDistance, c.max);
}

// Custom has no counterpart among OpenAL's models and falls back to the inverse curve. A minimum
// of -1 is raised to 0.01, and a maximum of 5 below a minimum of 10 is raised to 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, RolloffTest,
    ::testing::Values(RolloffCase{AudioRolloffMode::Logarithmic, 1, 500, AL_INVERSE_DISTANCE_CLAMPED, 1, 500},
                      RolloffCase{AudioRolloffMode::Linear, 2, 20, AL_LINEAR_DISTANCE_CLAMPED, 2, 20},
                      RolloffCase{AudioRolloffMode::Custom, 3, 30, AL_INVERSE_DISTANCE_CLAMPED, 3, 30},
                      // OpenAL refuses a negative reference; a max below the min would invert the curve.
                      RolloffCase{AudioRolloffMode::Linear, -1, 20, AL_LINEAR_DISTANCE_CLAMPED, 0.01f, 20},
                      RolloffCase{AudioRolloffMode::Logarithmic, 10, 5, AL_INVERSE_DISTANCE_CLAMPED, 10, 10}));

struct PitchCase {
  float pitch, alPitch;
  bool reversed, frozen;
};
class PitchMappingTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchMappingTest, KeepsOpenALsPitchPositive) {
  VoiceParams p;
  p.pitch = GetParam().pitch;
  AlVoiceSettings s = MapVoice(p, {});
  EXPECT_FLOAT_EQ(s.pitch, GetParam().alPitch);
  EXPECT_EQ(s.reversed, GetParam().reversed);
  EXPECT_EQ(s.frozen, GetParam().frozen);
}

// The sign moves into reversed, so -0.5 gives 0.5. A pitch of 0 becomes frozen with a plain 1 for
// OpenAL, and NaN counts as normal speed.
INSTANTIATE_TEST_SUITE_P(Cases, PitchMappingTest,
                         ::testing::Values(PitchCase{1, 1, false, false}, PitchCase{2.5f, 2.5f, false, false},
                                           PitchCase{-0.5f, 0.5f, true, false}, PitchCase{0, 1, false, true},
                                           PitchCase{NAN, 1, false, false}));

TEST(VoiceMappingTest, BadVolumesAreSilentNotLoud) {
  VoiceParams p;
  // NaN fails every comparison, so a clamp can let it through unless it is written with that in
  // mind.
  for (float v : {-1.f, NAN, -INFINITY}) {
    p.volume = v;
    EXPECT_EQ(MapVoice(p, {}).gain, 0) << v;
  }
}

// expected is the distance curve's factor alone; the test multiplies it by the volume of 0.8.
struct HeardCase {
  AudioRolloffMode mode;
  float distance, expected;
};
class HeardGainTest : public ::testing::TestWithParam<HeardCase> {};

TEST_P(HeardGainTest, FollowsOpenALsCurve) {
  VoiceParams p = At({0, 0, GetParam().distance}, 1);
  p.volume = 0.8f;
  p.minDistance = 2;
  p.maxDistance = 10;
  p.rolloff = GetParam().mode;
  EXPECT_NEAR(HeardGain(MapVoice(p, {}), {}), 0.8f * GetParam().expected, 1e-5f);
}

// With a minimum of 2 and a maximum of 10, the inverse curve is 2 / distance: 0.5 at 4, and 2 / 10
// = 0.2 from 10 outwards. The linear one is 1 - (distance - 2) / 8: 0.5 at 6, and 0 from 10 on.
INSTANTIATE_TEST_SUITE_P(Cases, HeardGainTest,
                         ::testing::Values(HeardCase{AudioRolloffMode::Logarithmic, 1, 1},  // inside min: full
                                           HeardCase{AudioRolloffMode::Logarithmic, 4, 0.5f},
                                           HeardCase{AudioRolloffMode::Logarithmic, 50, 0.2f},  // held at max
                                           HeardCase{AudioRolloffMode::Linear, 6, 0.5f},
                                           HeardCase{AudioRolloffMode::Linear, 50, 0}));

}  // namespace
