// The hunter's creation, idle and patrol, and what it does without waypoints.
#include <gtest/gtest.h>

#include "tests/enemies/hunter_fixture.h"

namespace murk::testing {
namespace {

using State = NewEnemyAi::State;

class HunterPatrolTest : public HunterFixture {};

struct TypeCase {
  const char* type;
  const char* line;
};

class HunterTypes : public HunterFixture, public ::testing::WithParamInterface<TypeCase> {};

// Waypoints listed after the monster in the file are found at its creation; the log names it.
TEST_P(HunterTypes, NamesItselfAndFindsTheWaypointsAtCreation) {
  LoadHunter({.type = GetParam().type, .w1 = {20, 0, 6}});
  EXPECT_TRUE(engine::Log::Contains(GetParam().line));
  ASSERT_EQ(ai->waypoints.size(), 2u);
  EXPECT_EQ(ai->waypoints[0].Get()->name, "W1");
  EXPECT_EQ(ai->waypoints[1].Get()->name, "W2");
  EXPECT_EQ(ai->agent.Get(), ai->GetComponent<engine::NavMeshAgent>());
  // Walk, idle and patrol: only the Hound leaves "Walking" alone (its animator has none).
  ai->idleTime = 0;
  Frames(2);
  EXPECT_EQ(ai->currentState, State::Patrol);
  EXPECT_FALSE(engine::Log::Contains("does not exist"));
  if (std::string(GetParam().type) != "Hound") {
    EXPECT_TRUE(ai->anim.Get()->GetBool("Walking"));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HunterTypes,
                         ::testing::Values(TypeCase{"Partygoer", "Selected enemy is Partygoer."},
                                           TypeCase{"Hound", "Selected enemy is Hound."},
                                           TypeCase{"Duller", "Selected enemy is Duller."},
                                           TypeCase{"SkinStealer", "Selected enemy is SkinStealer."}),
                         [](const auto& test) { return std::string(test.param.type); });

TEST_F(HunterPatrolTest, IdlesForItsDrawnTimeThenWalksToTheWaypointAndIdlesThere) {
  LoadHunter({.at = {10, 0, 6}, .w1 = {20, 0, 6}, .w2 = {20, 0, 6}});
  EXPECT_EQ(ai->currentState, State::Idle);
  EXPECT_TRUE(engine::Log::Contains("Set_Idle"));
  // A whole number of seconds from 8 to 24.
  float idle = ai->idleTime;
  EXPECT_GE(idle, 8);
  EXPECT_LE(idle, 24);
  EXPECT_EQ(idle, std::floor(idle));
  Seconds(idle - 0.1f);
  EXPECT_EQ(ai->currentState, State::Idle);
  EXPECT_FALSE(engine::Log::Contains("SetPatrol"));
  Seconds(0.2f);
  EXPECT_EQ(ai->currentState, State::Patrol);
  EXPECT_TRUE(engine::Log::Contains("SetPatrol"));
  auto* agent = ai->agent.Get();
  EXPECT_FLOAT_EQ(agent->speed, 2);
  EXPECT_FALSE(agent->isStopped);
  EXPECT_NEAR(agent->destination.x, 20, 0.1f);
  // 10 m at 2 m/s: it turns idle once within 2 m, about 4 s later.
  engine::Log::ClearCapture();
  Seconds(3.5f);
  EXPECT_EQ(ai->currentState, State::Patrol);
  Seconds(1.5f);
  EXPECT_EQ(ai->currentState, State::Idle);
  EXPECT_TRUE(engine::Log::Contains("Set_Idle"));
  EXPECT_LE(engine::Distance(HunterAt(), {20, 0, 6}), 2.05f);
}

// Standing on its waypoint, a new patrol draws any index, the last included: with two waypoints
// both come up, so the monster does not stay stranded on the first.
TEST_F(HunterPatrolTest, AtItsWaypointItDrawsAnyIndexTheLastIncluded) {
  LoadHunter({.at = {6, 0, 6}, .w1 = {6, 0, 6}, .w2 = {6.5f, 0, 6}});
  bool seen[2] = {false, false};
  for (int i = 0; i < 40; ++i) {
    ai->Set_Patrol();
    EXPECT_EQ(ai->currentState, State::Idle);  // already nearer than 1
    ASSERT_GE(ai->currentWaypointIndex, 0);
    ASSERT_LE(ai->currentWaypointIndex, 1);
    seen[ai->currentWaypointIndex] = true;
  }
  EXPECT_TRUE(seen[0]);
  EXPECT_TRUE(seen[1]);
}

TEST_F(HunterPatrolTest, WithoutWaypointsItStaysIdleAndWarnsOnce) {
  LoadHunter({.waypoints = false});
  EXPECT_TRUE(ai->waypoints.empty());
  engine::Vec3 start = HunterAt();
  Seconds(ai->idleTime + 0.1f);
  EXPECT_EQ(ai->currentState, State::Idle);
  Seconds(ai->idleTime + 0.1f);  // a second idle period ends the same way
  EXPECT_EQ(ai->currentState, State::Idle);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
  EXPECT_LT(engine::Distance(HunterAt(), start), 0.05f);
  // A forced patrol needs no waypoints and ends at its destination.
  ai->ForceGoToPosition({12, 0, 6});
  EXPECT_EQ(ai->currentState, State::Patrol);
  Seconds(3);
  EXPECT_EQ(ai->currentState, State::Idle);
  EXPECT_FALSE(ai->isForcedPatrol);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
}

// A forced patrol stays under way through a chase; back on patrol it heads for the forced point.
TEST_F(HunterPatrolTest, ForcedPatrolSurvivesAnInterruptingChase) {
  LoadHunter({.at = {10, 0, 6}, .w1 = {4, 0, 9}, .w2 = {4, 0, 9}});  // the waypoint lies the other way
  ai->ForceGoToPosition({20, 0, 6});
  EXPECT_TRUE(ai->isForcedPatrol);
  EXPECT_NEAR(ai->agent.Get()->destination.x, 20, 0.1f);
  ai->Set_Patrol();  // what a lost chase calls: the agent heads for the waypoint
  Seconds(6);
  EXPECT_EQ(ai->currentState, State::Idle);
  EXPECT_FALSE(ai->isForcedPatrol);
  EXPECT_LE(engine::Distance(HunterAt(), {20, 0, 6}), 2.05f);
}

}  // namespace
}  // namespace murk::testing
