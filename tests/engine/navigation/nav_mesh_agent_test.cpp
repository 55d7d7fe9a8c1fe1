/*
 * Drives agents through a two-room scene with real frames and checks where they end up. The
 * fixture writes the scene to content, loads it, and each test then finds its object by name and
 * steps the world at 60 frames a second. Loading has to succeed before a test may look anything
 * up, because the lookups are dereferenced without a check.
 */
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "tests/engine/scene/content_fixture.h"

using namespace engine;

namespace {

// Two rooms of 4 m cells joined by a doorway in the wall between them.
const char* kTwoRooms = R"({"scene":"Rooms",
  "geometry":{"cell":2,"height":3,"legend":{"d":"door"},
    "map":["#########",
           "#...#...#",
           "#...d...#",
           "#...#...#",
           "#########"]},
  "objects":[
    {"name":"Walker","position":[3,0,3],"components":[{"type":"NavMeshAgent","speed":4,"stoppingDistance":0.5}]},
    {"name":"Idle","position":[3,0,7],"active":true,"components":[{"type":"NavMeshAgent","enabled":false}]}]})";

class NavMeshAgentTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    Write("scenes/Rooms.json", kTwoRooms);
    ASSERT_TRUE(SceneManager::LoadScene("Rooms"));
  }
  // Steps whole frames and truncates the count, so 0.5 s is 30 frames and 10 s is 600.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) World::Get().Frame(1 / 60.f);
  }
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallThroughTheDoorAndStopsShort) {
  auto* agent = GameObject::Find("Walker")->GetComponent<NavMeshAgent>();
  Vec3 goal{15, 0, 3};  // the far room, straight through the wall
  ASSERT_TRUE(agent->SetDestination(goal));
  Seconds(10);
  Vec3 p = agent->transform().position();
  // Height is left out, so a small offset between the mesh and the floor does not count as
  // distance to the goal.
  float flat = Distance(Vec3{p.x, 0, p.z}, Vec3{goal.x, 0, goal.z});
  EXPECT_LE(flat, 0.5f + 0.1f);
  EXPECT_GT(flat, 0.2f) << "it stops at its stopping distance, not on the point";
  EXPECT_LE(agent->remainingDistance, 0.5f + 0.05f);
  EXPECT_EQ(agent->pathStatus, NavMeshPathStatus::PathComplete);
}

TEST_F(NavMeshAgentTest, DisabledAgentIgnoresADestination) {
  auto* idle = GameObject::Find("Idle")->GetComponent<NavMeshAgent>();
  Vec3 start = idle->transform().position();
  EXPECT_FALSE(idle->SetDestination({15, 0, 7}));
  Seconds(2);
  EXPECT_LT(Distance(idle->transform().position(), start), 1e-4f);
}

TEST_F(NavMeshAgentTest, NearestWalkablePointFromInsideAWall) {
  // The wall between the rooms spans x 8..10; its middle is 1 m from either floor.
  auto near = Navigation::SamplePosition({9, 0, 3}, 2.0f);
  ASSERT_TRUE(near.has_value());
  EXPECT_TRUE(near->x < 8.1f || near->x > 9.9f) << near->x;
  // The floor starts 1 m away at x 8 and x 10, so 2 m reaches it and 0.3 m does not.
  EXPECT_FALSE(Navigation::SamplePosition({9, 0, 3}, 0.3f).has_value());
}

TEST_F(NavMeshAgentTest, TeleportingTheObjectMovesTheAgent) {
  GameObject* walker = GameObject::Find("Walker");
  walker->transform().SetPosition({13, 0, 5});
  // No destination is set, so these 30 frames show that the agent does not pull the object back to
  // its start about 10 m away.
  Seconds(0.5f);
  EXPECT_LT(Distance(walker->transform().position(), Vec3{13, 0, 5}), 0.3f);
}

}  // namespace
