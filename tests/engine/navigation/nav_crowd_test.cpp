/*
 * Checks how NavCrowd walks agents over a baked NavMesh, by stepping it 30 times a second and
 * measuring where they end up. The usual order is AddAgent, SetDestination, then repeated Update
 * calls, during which the path is found and followed. The crowd stays tied to its mesh, so a new
 * bake or the mesh's destruction reaches the agents without a call to the crowd. The
 * NavCrowdLifetime tests build their own mesh and crowd because they vary the order of creation,
 * the capacity or the agent's settings.
 */
#include "engine/navigation/nav_crowd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/base/log.h"
#include "tests/engine/navigation/nav_test_levels.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 30.0f;
// The wall stands at x = 10 and the way round it lies beyond z = 7, so the straight line to kGoal
// along z = 2 is blocked.
constexpr Vec3 kStart{3, 0, 2};
constexpr Vec3 kGoal{17, 0, 2};   // on the far side of the wall
constexpr Vec3 kOffMesh{30, 0, 30};
constexpr Vec3 kIsland{43, 0, 3};

// Distance on the ground plane. Height is left out because the mesh surface may lie a little off
// the floor.
float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavCrowdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NavInputBuilder builder = test::WalledRoom();
    test::AddIsland(builder);
    level = builder.Input();
    ASSERT_TRUE(mesh.Bake(level));
    crowd = std::make_unique<NavCrowd>(mesh);
  }

  // Steps the crowd for up to `seconds`, calling `each` after every frame; stops early when `done` holds.
  void Run(float seconds, const std::function<void()>& each = {}, const std::function<bool()>& done = {}) {
    // The time is checked before each step, so Run(kDt) makes exactly one Update.
    for (float t = 0; t < seconds; t += kDt) {
      crowd->Update(kDt);
      if (each) each();
      if (done && done()) return;
    }
  }

  // The reach of 0.2 forgives small gaps between the agent and the mesh surface.
  bool OnMesh(Vec3 p) const { return mesh.SamplePosition(p, 0.2f).has_value(); }

  // An agent that has been walking from kStart towards kGoal for the given time.
  NavAgentId Walking(float seconds) {
    NavAgentId id = crowd->AddAgent(kStart);
    EXPECT_TRUE(crowd->SetDestination(id, kGoal));
    Run(seconds);
    return id;
  }

  NavBuildInput level;
  NavMesh mesh;
  // Declared after mesh and so destroyed before it. MeshDestroyedFirstLeavesTheCrowdHarmless
  // covers the opposite order.
  std::unique_ptr<NavCrowd> crowd;
};

class NavStoppingDistanceTest : public NavCrowdTest, public ::testing::WithParamInterface<float> {};

TEST_P(NavStoppingDistanceTest, WalksRoundTheWallAndStopsWithinStoppingDistance) {
  NavAgentParams params;
  params.stoppingDistance = GetParam();
  NavAgentId id = crowd->AddAgent(kStart, params);
  ASSERT_TRUE(crowd->SetDestination(id, kGoal));
  // The request is only noted here; the search is left to later Update calls.
  EXPECT_TRUE(crowd->PathPending(id));
  Vec3 last = crowd->Position(id);
  Run(30, [&] {
    Vec3 p = crowd->Position(id);
    ASSERT_TRUE(OnMesh(p)) << "left the mesh at " << p.x << ", " << p.z;
    // The product is zero or negative when the step touches or crosses x = 10. From 9.9 to 10.05
    // it is -0.1 * 0.05, so z is checked. The second condition skips an agent whose x didn't
    // change.
    if ((last.x - 10) * (p.x - 10) <= 0 && last.x != p.x) {
      EXPECT_GT(p.z, 7.0f) << "walked through the wall";
    }
    last = p;
  });
  float tolerance = 0.05f;  // with no stopping distance the agent homes in on the point itself
  EXPECT_LE(Flat(crowd->Position(id), kGoal), params.stoppingDistance + tolerance);
  // The slack counts only for the zero case: at 2.0 the remaining distance may be at most 2.0, at
  // 0 at most 0.05.
  EXPECT_LE(crowd->RemainingDistance(id), params.stoppingDistance + (params.stoppingDistance > 0 ? 0 : tolerance));
  if (params.stoppingDistance > 0) {
    EXPECT_GT(Flat(crowd->Position(id), kGoal), params.stoppingDistance * 0.5f) << "stops short, not at the point";
  }
  EXPECT_LT(crowd->Velocity(id).Length(), 0.05f);
  // Arriving doesn't drop the path, so HasPath can't be used to detect arrival.
  EXPECT_TRUE(crowd->HasPath(id));
  EXPECT_FALSE(crowd->PathPending(id));
  EXPECT_EQ(crowd->PathStatus(id), NavPathStatus::Complete);
}

INSTANTIATE_TEST_SUITE_P(Distances, NavStoppingDistanceTest, ::testing::Values(0.0f, 0.5f, 2.0f));

TEST_F(NavCrowdTest, OffMeshDestinationFailsAndKeepsTheCurrentPath) {
  NavAgentId id = crowd->AddAgent(kStart);
  EXPECT_FALSE(crowd->SetDestination(id, kOffMesh));
  EXPECT_FALSE(crowd->HasPath(id));
  Run(1);
  EXPECT_LT(Flat(crowd->Position(id), kStart), 0.01f);

  ASSERT_TRUE(crowd->SetDestination(id, kGoal));
  Run(0.5f);
  // A refused request while walking must leave the old destination in force.
  EXPECT_FALSE(crowd->SetDestination(id, kOffMesh));
  EXPECT_TRUE(crowd->HasPath(id));
  EXPECT_LT(Flat(crowd->Destination(id), kGoal), 0.01f);
}

TEST_F(NavCrowdTest, AgentAddedOffTheMeshWaitsForAWarp) {
  Log::ClearCapture();
  NavAgentId id = crowd->AddAgent(kOffMesh);
  // The agent gets a valid id even without a place on the mesh, so it can be warped there later.
  ASSERT_NE(id, kNoNavAgent);
  EXPECT_TRUE(Log::Contains("not near the navigation mesh"));
  EXPECT_FALSE(crowd->IsOnNavMesh(id));
  EXPECT_FALSE(crowd->SetDestination(id, kGoal));
  ASSERT_TRUE(crowd->Warp(id, kStart));
  EXPECT_TRUE(crowd->IsOnNavMesh(id));
  EXPECT_TRUE(crowd->SetDestination(id, kGoal));
}

TEST_F(NavCrowdTest, PathToAnIslandIsPartialAndEndsAtTheNearestReachablePoint) {
  NavAgentId id = crowd->AddAgent(kStart);
  // Unlike kOffMesh, the island is on the mesh, so the request is accepted even though no route
  // leads there. PathStatus is what tells the caller.
  ASSERT_TRUE(crowd->SetDestination(id, kIsland));
  Run(20, [&] { ASSERT_TRUE(OnMesh(crowd->Position(id))); });
  EXPECT_EQ(crowd->PathStatus(id), NavPathStatus::Partial);
  EXPECT_GT(crowd->Position(id).x, 18.5f) << "went to the room's edge nearest the island";
  EXPECT_LT(crowd->Position(id).x, 20.0f);
}

TEST_F(NavCrowdTest, DisabledAgentIgnoresDestinationsAndStaysPut) {
  NavAgentId id = crowd->AddAgent(kStart);
  crowd->SetEnabled(id, false);
  EXPECT_FALSE(crowd->IsEnabled(id));
  EXPECT_FALSE(crowd->SetDestination(id, kGoal));
  Run(2);
  EXPECT_LT(Flat(crowd->Position(id), kStart), 0.01f);
  EXPECT_EQ(crowd->Velocity(id), Vec3{});
  EXPECT_FALSE(crowd->HasPath(id));

  crowd->SetEnabled(id, true);
  ASSERT_TRUE(crowd->SetDestination(id, {3, 0, 8}));
  Run(5);
  EXPECT_LT(Flat(crowd->Position(id), {3, 0, 8}), 0.1f);
}

TEST_F(NavCrowdTest, DisablingMidWalkFreezesTheAgent) {
  NavAgentId id = Walking(1);
  Vec3 at = crowd->Position(id);
  ASSERT_GT(Flat(at, kStart), 1.0f);
  crowd->SetEnabled(id, false);
  Run(2);
  // Exact equality, because a disabled agent freezes without the braking distance that a stopped
  // one has.
  EXPECT_EQ(crowd->Position(id), at);
}

TEST_F(NavCrowdTest, StoppedAgentBrakesKeepsItsPathAndResumes) {
  NavAgentId id = Walking(1);
  crowd->SetStopped(id, true);
  EXPECT_TRUE(crowd->IsStopped(id));
  // The first 1.5 seconds are for braking. The position is taken after that, so the next second
  // measures only whether the agent stands still.
  Run(1.5f);
  Vec3 held = crowd->Position(id);
  Run(1);
  EXPECT_LT(Flat(crowd->Position(id), held), 0.01f);
  EXPECT_LT(crowd->Velocity(id).Length(), 0.01f);
  EXPECT_TRUE(crowd->HasPath(id));
  EXPECT_GT(crowd->RemainingDistance(id), 5.0f);

  crowd->SetStopped(id, false);
  Run(20, {}, [&] { return Flat(crowd->Position(id), kGoal) < 0.1f; });
  EXPECT_LT(Flat(crowd->Position(id), kGoal), 0.1f);
}

TEST_F(NavCrowdTest, SettingZeroVelocityHaltsAtOnce) {
  NavAgentId id = Walking(1);
  // Stopping alone lets the agent roll on while it brakes, and zero velocity removes that. The
  // stop must stay set, or the agent would speed up again towards kGoal.
  crowd->SetStopped(id, true);
  crowd->SetVelocity(id, {});
  Vec3 at = crowd->Position(id);
  Run(kDt);
  EXPECT_LT(Flat(crowd->Position(id), at), 0.01f);
}

TEST_F(NavCrowdTest, WarpMovesOntoTheMeshAndDropsThePath) {
  NavAgentId id = Walking(0.5f);
  ASSERT_TRUE(crowd->Warp(id, {15, 1, 5}));
  EXPECT_LT(Flat(crowd->Position(id), {15, 0, 5}), 0.01f);
  EXPECT_NEAR(crowd->Position(id).y, 0.0f, 0.15f) << "snapped down onto the floor";
  EXPECT_FALSE(crowd->HasPath(id));
  EXPECT_EQ(crowd->Velocity(id), Vec3{});
  Run(1);
  EXPECT_LT(Flat(crowd->Position(id), {15, 0, 5}), 0.01f) << "no path left to follow";

  // A refused warp leaves the agent where it was.
  EXPECT_FALSE(crowd->Warp(id, kOffMesh));
  EXPECT_LT(Flat(crowd->Position(id), {15, 0, 5}), 0.01f);

  // The way back from the island is just as cut off, which also shows that the agent really
  // changed its place on the mesh.
  ASSERT_TRUE(crowd->Warp(id, kIsland));
  ASSERT_TRUE(crowd->SetDestination(id, kStart));
  Run(1);
  EXPECT_EQ(crowd->PathStatus(id), NavPathStatus::Partial);
}

TEST_F(NavCrowdTest, UnchangedDestinationIsNotRequestedAgain) {
  NavAgentId id = crowd->AddAgent(kStart);
  ASSERT_TRUE(crowd->SetDestination(id, kGoal));
  Run(1, {}, [&] { return !crowd->PathPending(id); });
  ASSERT_FALSE(crowd->PathPending(id));
  // Scripts may set the same destination every frame. If each call started a new search, the path
  // would turn pending again and again.
  for (int frame = 0; frame < 10; ++frame) {
    ASSERT_TRUE(crowd->SetDestination(id, kGoal));
    EXPECT_FALSE(crowd->PathPending(id));
    crowd->Update(kDt);
  }
  ASSERT_TRUE(crowd->SetDestination(id, {3, 0, 8}));
  EXPECT_TRUE(crowd->PathPending(id)) << "a new destination is searched for";
}

TEST_F(NavCrowdTest, FacingTurnsTowardsTheWayAtTheAngularSpeed) {
  NavAgentParams params;
  params.angularSpeed = 90;
  params.speed = 1;  // slow enough to be still walking when the turn is done
  NavAgentId id = crowd->AddAgent(kStart, params, 0);  // facing +z
  ASSERT_TRUE(crowd->SetDestination(id, {8, 0, 2}));   // the way is +x
  Run(0.5f);
  EXPECT_GT(crowd->Yaw(id), 10.0f);
  // 90 degrees a second for half a second allows 45 degrees, plus one of slack.
  EXPECT_LE(crowd->Yaw(id), 45.0f + 1.0f);
  // The full turn needs one second. After 2.5 seconds at speed 1 the agent has covered at most 2.5
  // of its 5 units, so it is still walking.
  Run(2);
  EXPECT_NEAR(crowd->Yaw(id), 90.0f, 3.0f);
  EXPECT_NEAR(crowd->Forward(id).x, 1.0f, 0.01f);
}

TEST_F(NavCrowdTest, AgentsPassingHeadOnKeepApart) {
  NavAgentId a = crowd->AddAgent({2, 0, 4});
  NavAgentId b = crowd->AddAgent({8, 0, 4});
  ASSERT_TRUE(crowd->SetDestination(a, {8, 0, 4}));
  ASSERT_TRUE(crowd->SetDestination(b, {2, 0, 4}));
  float closest = 1e9f;
  // Keeps the smallest gap of any frame, since the agents are close only while they pass each
  // other.
  Run(12, [&] { closest = std::min(closest, Flat(crowd->Position(a), crowd->Position(b))); });
  // The centres would be 0.8 apart if the agents just touched, so a slight overlap while passing
  // is allowed.
  EXPECT_GT(closest, 0.6f) << "radii 0.4 each";
  EXPECT_LT(Flat(crowd->Position(a), {8, 0, 4}), 0.3f);
  EXPECT_LT(Flat(crowd->Position(b), {2, 0, 4}), 0.3f);
}

TEST_F(NavCrowdTest, RebakeKeepsAgentsWhereTheyStoodAndOnTheirWay) {
  NavAgentId id = Walking(1);
  Vec3 before = crowd->Position(id);

  NavInputBuilder changed = test::WalledRoom();
  // The box covers z from 0 to 4 and so blocks the line z = 2 to kGoal; the old path no longer
  // fits.
  changed.AddBox({14, 0, 0}, {14.4f, 3, 4});  // a new wall in the far room
  ASSERT_TRUE(mesh.Bake(changed.Input()));
  // No Update runs between the bake and these checks, so the agent must be back on the mesh by the
  // time Bake returns.
  EXPECT_TRUE(crowd->IsOnNavMesh(id));
  EXPECT_LT(Flat(crowd->Position(id), before), 0.05f);
  Run(30, {}, [&] { return Flat(crowd->Position(id), kGoal) < 0.1f; });
  EXPECT_LT(Flat(crowd->Position(id), kGoal), 0.1f) << "the destination survived the rebake";
}

TEST_F(NavCrowdTest, EmptyRebakeTakesAgentsOffTheMeshUntilTheNextBake) {
  NavAgentId id = crowd->AddAgent(kStart);
  Log::ClearCapture();
  // Empty input counts as a successful bake that leaves nothing to stand on. The agents keep their
  // ids and positions, so the next bake can take them back.
  ASSERT_TRUE(mesh.Bake(NavBuildInput{}));
  EXPECT_FALSE(crowd->IsOnNavMesh(id));
  EXPECT_FALSE(crowd->SetDestination(id, kGoal));
  EXPECT_FALSE(crowd->Warp(id, kGoal));
  Run(1);
  EXPECT_LT(Flat(crowd->Position(id), kStart), 0.01f);

  ASSERT_TRUE(mesh.Bake(level));
  EXPECT_TRUE(crowd->IsOnNavMesh(id));
  EXPECT_TRUE(crowd->SetDestination(id, kGoal));
}

TEST(NavCrowdLifetime, AgentAddedBeforeTheBakeJoinsWhenTheMeshArrives) {
  NavMesh mesh;
  NavCrowd crowd(mesh);
  Log::ClearCapture();
  NavAgentId id = crowd.AddAgent(kStart);
  ASSERT_NE(id, kNoNavAgent);
  EXPECT_FALSE(crowd.IsOnNavMesh(id));
  EXPECT_FALSE(crowd.SetDestination(id, kGoal));
  // Updating without a baked mesh must be harmless, as a level may run frames before its bake.
  crowd.Update(kDt);

  ASSERT_TRUE(mesh.Bake(test::WalledRoom().Input()));
  EXPECT_TRUE(crowd.IsOnNavMesh(id));
  EXPECT_TRUE(crowd.SetDestination(id, kGoal));
}

TEST(NavCrowdLifetime, MeshDestroyedFirstLeavesTheCrowdHarmless) {
  auto mesh = std::make_unique<NavMesh>();
  ASSERT_TRUE(mesh->Bake(test::WalledRoom().Input()));
  NavCrowd crowd(*mesh);
  NavAgentId id = crowd.AddAgent(kStart);
  ASSERT_TRUE(crowd.SetDestination(id, kGoal));
  crowd.Update(kDt);
  Vec3 at = crowd.Position(id);
  // From here on the crowd must not touch the mesh it was built on. Requests fail, the last
  // position stays readable, and enabling or removing agents still works.
  mesh.reset();
  crowd.Update(kDt);
  EXPECT_FALSE(crowd.IsOnNavMesh(id));
  EXPECT_FALSE(crowd.SetDestination(id, kGoal));
  EXPECT_FALSE(crowd.Warp(id, kStart));
  EXPECT_EQ(crowd.Position(id), at);
  crowd.SetEnabled(id, false);
  crowd.SetEnabled(id, true);
  crowd.RemoveAgent(id);
  EXPECT_FALSE(crowd.HasAgent(id));
}

TEST(NavCrowdLifetime, FullCrowdAndBadCallsAreRefused) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(test::WalledRoom().Input()));
  // The second argument is the capacity, here two agents.
  NavCrowd crowd(mesh, 2);
  NavAgentId a = crowd.AddAgent(kStart);
  NavAgentId b = crowd.AddAgent({3, 0, 5});
  EXPECT_NE(a, kNoNavAgent);
  EXPECT_NE(b, kNoNavAgent);
  EXPECT_EQ(crowd.AddAgent({3, 0, 8}), kNoNavAgent);
  EXPECT_EQ(crowd.AddAgent({std::nanf(""), 0, 0}), kNoNavAgent);

  crowd.RemoveAgent(a);
  EXPECT_NE(crowd.AddAgent({3, 0, 8}), kNoNavAgent) << "a removed agent frees its place";
  // The new agent has just taken the freed place, so a reused id would steer the newcomer instead
  // of failing.
  EXPECT_FALSE(crowd.SetDestination(a, kGoal)) << "removed ids stay dead";
  EXPECT_FALSE(crowd.Warp(a, kGoal));
  EXPECT_EQ(crowd.Params(a), nullptr);
  EXPECT_EQ(crowd.RemainingDistance(a), 0.0f);
  EXPECT_FALSE(crowd.SetDestination(b, {std::nanf(""), 0, 0}));
  // A negative or NaN time step must not move anyone or spoil the positions.
  crowd.Update(-1);
  crowd.Update(std::nanf(""));
  EXPECT_LT(Flat(crowd.Position(b), {3, 0, 5}), 0.01f);
}

TEST(NavCrowdLifetime, NewSpeedTakesEffect) {
  NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(test::WalledRoom().Input()));
  NavCrowd crowd(mesh);
  NavAgentId id = crowd.AddAgent({1, 0, 5});
  // Starts from a copy of the current settings, so that SetParams changes just the two fields set
  // below.
  NavAgentParams params = *crowd.Params(id);
  params.speed = 1.0f;
  // At 100 the speed of 1 is reached within 0.01 seconds, less than a frame. The 30 frames are
  // then one second of walking, from x = 1 to about 2.
  params.acceleration = 100.0f;
  crowd.SetParams(id, params);
  ASSERT_TRUE(crowd.SetDestination(id, {9, 0, 5}));
  for (int i = 0; i < 30; ++i) crowd.Update(kDt);
  EXPECT_NEAR(crowd.Velocity(id).Length(), 1.0f, 0.05f);
  EXPECT_NEAR(crowd.Position(id).x, 2.0f, 0.15f);
}

}  // namespace
}  // namespace engine
