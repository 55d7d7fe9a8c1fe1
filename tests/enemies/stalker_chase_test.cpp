// Following after losing sight, searching the last seen spot, the patrol and the catch.
#include <set>

#include "tests/enemies/stalker_fixture.h"

namespace murk::testing {
namespace {

using engine::Vec3;

class StalkerChaseTest : public MonsterFixture {};

struct TimingCase {
  float lostTime, patrolTime;
};

// Standing 1.5 m from the player (too far to catch him), the stalker sees him, loses him, follows
// for half its lost time, then searches the spot for half its patrol time.
TEST_F(StalkerChaseTest, FollowThenSearchLastHalfTheirTimes) {
  // The two cases reverse which time is longer: 4 and 6 give 2 s of following and 3 s of
  // searching, 8 and 2 give 4 s and 1 s. Swapping the two fields or using a fixed time would fail
  // one of them.
  for (const TimingCase c : {TimingCase{4, 6}, TimingCase{8, 2}}) {
    LoadHall({6, 0, 7.5f}, Json::array({StalkerAt({6, 0, 6}, 0, {{"walkSpeed", 0}, {"killDistance", 0.2},
                                                                 {"lostTime", c.lostTime}, {"patrolTime", c.patrolTime}})}));
    ASSERT_TRUE(stalker->seePlayer);
    HidePlayer();
    Frames(1);
    // For a lost time of 4 this stops at 1.9 s, just before following ends at 2 s; the next 0.2 s
    // crosses that edge.
    Seconds(c.lostTime / 2 - 0.1f);
    EXPECT_TRUE(stalker->seePlayer) << "still following, lost time " << c.lostTime;
    Seconds(0.2f);
    EXPECT_FALSE(stalker->seePlayer) << "lost time " << c.lostTime;
    EXPECT_TRUE(stalker->searchPlayer);
    // The search is already about 0.1 s old here. With a patrol time of 6 this wait brings it to
    // 2.9 s of its 3, and the last 0.2 s takes it past the end.
    Seconds(c.patrolTime / 2 - 0.2f);
    EXPECT_TRUE(stalker->searchPlayer) << "still searching, patrol time " << c.patrolTime;
    Seconds(0.2f);
    EXPECT_FALSE(stalker->searchPlayer) << "patrol time " << c.patrolTime;
    // A zero vector stands for having no spot to search, so the end of the search has to clear it.
    EXPECT_EQ(stalker->LastSawPoint().SqrLength(), 0.f);
  }
}

TEST_F(StalkerChaseTest, AnAllSeeingStalkerKeepsFollowingAndIgnoresSummons) {
  LoadHall({6, 0, 10}, Json::array({StalkerAt({6, 0, 6}, 0, {{"walkSpeed", 0}, {"killDistance", 0.2}, {"lostTime", 2}})}));
  ASSERT_TRUE(stalker->seePlayer);
  stalker->alwaysSeePlayer = true;
  HidePlayer();
  // With a lost time of 2 an ordinary stalker would stop following after 1 s, so four seconds
  // leave no doubt that the flag keeps it going.
  Seconds(4);
  EXPECT_TRUE(stalker->seePlayer);
  stalker->CallEnemy({20, 0, 20});
  EXPECT_NE(stalker->LastSawPoint().x, 20.f) << "a stalker that sees the player ignores the call";
}

TEST_F(StalkerChaseTest, PatrolNeverDrawsTheFirstWaypointAndMovesTheDrawnOneFirst) {
  LoadHall({30, 0, 22}, Json::array({Waypoints({{4, 0, 4}, {10, 0, 4}, {20, 0, 4}, {26, 0, 18}, {4, 0, 20}}),
                                     StalkerAt({6, 0, 6}, 180, {{"walkSpeed", 0}})}));
  engine::Transform& parent = Object("Waypoints")->transform();
  std::set<int> drawn;
  // So many draws make it very unlikely that one of the four allowed indexes never comes up, which
  // the exact comparison of the set depends on.
  for (int i = 0; i < 200; ++i) {
    stalker->ResetPatrol();
    stalker->PatrolWayPoints();
    drawn.insert(stalker->CurrentWaypoint());
    // The drawn waypoint becomes the parent's first child, yet its index in wayPoints is never 0.
    // The list therefore does not follow the child order, and an index must be looked up in the
    // list, not among the children.
    EXPECT_EQ(parent.GetChild(0)->gameObject(), stalker->wayPoints[stalker->CurrentWaypoint()].Get());
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4}));
}

struct PatrolCase {
  const char* what;
  std::vector<Vec3> points;
  float stoppingDistance;
  int expected;
};

// It walks to the waypoint, judged across the floor (the agent rides above the mesh), waits its
// patrol time there and then chooses again.
TEST_F(StalkerChaseTest, WalksToAWaypointAndWaitsThere) {
  // The expected index is certain because the first waypoint is not drawn when there are others:
  // two leave only index 1, and a single one leaves index 0. In the last case the marker is 0.6 m
  // up with a stopping distance of 0.3 m, so measuring height as well would keep a stalker on the
  // floor from ever arriving.
  const PatrolCase cases[] = {
      {"two waypoints: the second", {{4, 0, 4}, {12, 0, 16}}, 0.6f, 1},
      {"one waypoint: that one", {{12, 0, 16}}, 0.6f, 0},
      {"a marker above the floor, a small stopping distance", {{4, 0, 4}, {12, 0.6f, 16}}, 0.3f, 1},
  };
  for (const PatrolCase& c : cases) {
    LoadHall({30, 0, 22}, Json::array({Waypoints(c.points),
                                       StalkerAt({6, 0, 6}, 180, {{"walkSpeed", 3}, {"patrolTime", 3}})}));
    engine::NavMeshAgent* agent = stalker->agent.Get();
    agent->stoppingDistance = c.stoppingDistance;
    const Vec3 target = c.points[c.expected];
    const float arrived = SecondsUntil([&] {
      Vec3 d = stalker->transform().position() - target;
      return std::hypot(d.x, d.z) <= c.stoppingDistance;
    }, 15);
    ASSERT_GE(arrived, 0) << c.what;
    EXPECT_EQ(stalker->CurrentWaypoint(), c.expected) << c.what;
    // Timing starts at the arrival. The index turns to -1 when the wait is over, and this wait
    // lasts the whole patrol time, unlike a search, which lasts half of it.
    const float waited = SecondsUntil([&] { return stalker->CurrentWaypoint() == -1; }, 5);
    EXPECT_NEAR(waited, 3, 0.1f) << c.what << ": the wait, then a new choice";
  }
}

TEST_F(StalkerChaseTest, WithoutWaypointsItStandsAndSaysSoOnce) {
  LoadHall({30, 0, 22}, Json::array({StalkerAt({6, 0, 6}, 180)}));
  const Vec3 before = stalker->transform().position();
  Seconds(3);
  EXPECT_EQ(stalker->CurrentWaypoint(), -1);
  EXPECT_LT(engine::Distance(before, stalker->transform().position()), 0.2f);
  int warnings = 0;
  // Each matching message adds one. The stalker goes without a waypoint for three seconds of
  // frames, so a warning given on every frame would push the count far above 1.
  for (const auto& e : engine::Log::Captured()) warnings += e.text.find("has no waypoints") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace murk::testing
