#include <gtest/gtest.h>

#include "engine/scene/coroutine.h"
#include "tests/interaction/interaction_fixture.h"

namespace murk::testing {
namespace {

class RaycasterTest : public InteractionFixture {
 protected:
  // The eye looks at a crate 3 m ahead; behind it (yaw 180) there is nothing.
  void SetUp() override {
    InteractionFixture::SetUp();
    Load(Json::array({Eye(Json::array({RaycasterJson()})), UseButton(), Recording("crate", 0, 3)}));
  }
  size_t Sequences() const { return engine::Scheduler().RunningCount(Raycaster()); }
};

TEST_F(RaycasterTest, ButtonFollowsTheGazeAtFiveRaysASecond) {
  // The first ray goes out 0.2 s after the enable, not at once: the loop casts five times a second.
  Seconds(0.16f);
  EXPECT_FALSE(ButtonShown());
  Seconds(0.06f);
  EXPECT_TRUE(ButtonShown());

  Turn(180);
  Seconds(0.22f);
  EXPECT_FALSE(ButtonShown()) << "still offered 0.2 s after looking away";

  // Looking back at some other moment of the loop: shown within one interval again.
  Seconds(0.05f);
  Turn(0);
  Seconds(0.22f);
  EXPECT_TRUE(ButtonShown());
}

TEST_F(RaycasterTest, NothingOnTheLayersInSightHidesTheButton) {
  Object("crate")->layer = 0;  // the crate is no longer on the interaction layers
  Seconds(0.5f);
  EXPECT_FALSE(ButtonShown());
}

TEST_F(RaycasterTest, AButtonOfferedByAVolumeStandsWhileTheRayMeetsNothing) {
  // A locker's volume offers the same button while the player looks at nothing usable.
  Turn(180);
  Seconds(0.3f);
  Object("UseButton")->SetActive(true);
  Seconds(0.5f);
  EXPECT_TRUE(ButtonShown()) << "the ray withdrew an offer that was not its own";

  // Its own offer is still withdrawn when the gaze leaves the crate.
  Turn(0);
  Seconds(0.22f);
  Turn(180);
  Seconds(0.22f);
  EXPECT_FALSE(ButtonShown());
}

struct PressCase {
  const char* name;
  float gap;  // seconds between the two presses
  int uses;
};

class PressTest : public RaycasterTest, public ::testing::WithParamInterface<PressCase> {};

// The "Interact" button of the input (key E in the window) presses the shown button.
TEST_P(PressTest, SecondPressCountsOnlyAfterTheCooldown) {
  Seconds(0.3f);
  ASSERT_TRUE(ButtonShown());
  engine::Input::PressButton("Interact");
  Frames(2);
  EXPECT_EQ(Heard("crate"), 1);
  EXPECT_FALSE(Raycaster()->isReadyToInteract);
  Seconds(GetParam().gap - 2 * kFrame);
  engine::Input::PressButton("Interact");
  Frames(2);
  EXPECT_EQ(Heard("crate"), GetParam().uses);
}

INSTANTIATE_TEST_SUITE_P(Gaps, PressTest,
                         ::testing::Values(PressCase{"InsideCooldown", 0.3f, 1}, PressCase{"AfterCooldown", 0.5f, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RaycasterTest, ATapOnTheButtonUsesWhatTheLastRayHit) {
  Seconds(0.3f);
  Object("UseButton")->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Heard("crate"), 1);
  Seconds(InteractionRaycaster::kCooldown + 0.02f);
  EXPECT_TRUE(Raycaster()->isReadyToInteract);
}

TEST_F(RaycasterTest, PressWhileNothingIsInSightUsesNothing) {
  Turn(180);
  Seconds(0.3f);
  engine::Input::PressButton("Interact");
  Frames(2);
  EXPECT_EQ(Heard("crate"), 0);
  EXPECT_TRUE(Raycaster()->isReadyToInteract);
}

TEST_F(RaycasterTest, SwitchingOffAndOnLeavesOneLoop) {
  Frames(1);
  EXPECT_EQ(Sequences(), 1u);
  for (int i = 0; i < 3; ++i) {
    Raycaster()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Sequences(), 0u) << "the loop goes on while switched off";
    Raycaster()->SetEnabled(true);
    Frames(1);
  }
  EXPECT_EQ(Sequences(), 1u);
  EXPECT_EQ(Raycaster()->RunningLoops(), 1u);

  // The same holds when the whole camera object is switched off and on.
  Object("Eye")->SetActive(false);
  Object("Eye")->SetActive(true);
  Frames(1);
  EXPECT_EQ(Sequences(), 1u);
}

TEST_F(RaycasterTest, SwitchedOffItCastsNoMore) {
  Seconds(0.3f);
  ASSERT_TRUE(ButtonShown());
  Raycaster()->SetEnabled(false);
  Turn(180);
  Seconds(0.6f);
  EXPECT_TRUE(ButtonShown()) << "a switched-off raycaster still cast";
}

// Cut off mid-cooldown (component or camera object switched off), it is ready again once back on.
struct CutCase {
  const char* name;
  bool wholeObject;
};

class CooldownCutTest : public RaycasterTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CooldownCutTest, CooldownEndsOnReEnable) {
  Seconds(0.3f);
  engine::Input::PressButton("Interact");
  Frames(2);
  ASSERT_FALSE(Raycaster()->isReadyToInteract);
  if (GetParam().wholeObject) Object("Eye")->SetActive(false);
  else Raycaster()->SetEnabled(false);
  Frames(1);
  if (GetParam().wholeObject) Object("Eye")->SetActive(true);
  else Raycaster()->SetEnabled(true);
  EXPECT_TRUE(Raycaster()->isReadyToInteract);
  Seconds(1.f);
  EXPECT_TRUE(Raycaster()->isReadyToInteract);
  engine::Input::PressButton("Interact");
  Frames(2);
  EXPECT_EQ(Heard("crate"), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, CooldownCutTest,
                         ::testing::Values(CutCase{"Component", false}, CutCase{"CameraObject", true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(InteractionFixture, WithoutAButtonNothingCanBeUsed) {
  Load(Json::array({Eye(Json::array({RaycasterJson(false)})), Recording("crate", 0, 3)}));
  Seconds(0.5f);
  engine::Input::PressButton("Interact");
  Frames(2);
  EXPECT_EQ(Heard("crate"), 0);
}

}  // namespace
}  // namespace murk::testing
