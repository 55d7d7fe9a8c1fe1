// Level 0's furnishing of a generated maze: cars and vents by the marker counts, the arrival and exit
// elevators, two doors of n, and a maze built again replacing the old furnishing.
#include "tests/levels/level0_fixture.h"

#include "levels/doorspawner.h"

namespace murk::testing {
namespace {

using Level0 = Level0Fixture;

TEST_F(Level0, CarsAndVentsByTheMarkerCounts) {
  struct Case { const char* row; int cars, vents; const char* error; };
  const Case cases[] = {
      {"CCC.VVV..", 3, 1, nullptr},        // exactly three car places: all three; half of three vents
      {"CCCCCVVVVV", 3, 2, nullptr},        // five vent places give two
      {"CC..VVVVVVVV", 0, 4, "Not enough spawn positions tagged with 'CarSpawnPositions'"},
      {"CCC.V....", 3, 0, "Not enough spawn positions tagged with 'VentSpawnPositions'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    TearDown();
    SetUp();
    WriteTiles({std::string(c.row), std::string(std::string(c.row).size(), '.')});
    LoadLevel();
    EXPECT_TRUE(Logged("Setting Up Events"));
    EXPECT_EQ(Count("car"), c.cars);
    EXPECT_EQ(Count("vent"), c.vents);
    if (c.error) {
      EXPECT_TRUE(Logged(c.error));
    }
    // Each car stands on a distinct car place.
    std::set<std::pair<float, float>> spots;
    for (auto* car : Named("car")) spots.insert({car->transform().position().x, car->transform().position().z});
    EXPECT_EQ(static_cast<int>(spots.size()), c.cars);
  }
}

TEST_F(Level0, ExitElevatorsComeAfterFourSecondsFarthestFirstThreeAtMost) {
  WriteTiles({"E.....E", "...W...", "E.....E", ".......", "E......"});
  LoadLevel(Json::array(), {2, 1, 2});  // beside the first exit place
  EXPECT_EQ(Count("exit"), 0);
  Seconds(3.9f);
  EXPECT_EQ(Count("exit"), 0);
  Seconds(0.2f);
  auto exits = Named("exit");
  ASSERT_EQ(exits.size(), 3u);
  for (auto* e : exits) EXPECT_GT((e->transform().position() - engine::Vec3{2, 1, 2}).Length(), 14.f);
}

TEST_F(Level0, TwoExitPlacesGiveTwoExitElevators) {
  WriteTiles({"E...E", "....."});
  LoadLevel();
  Seconds(4.1f);
  EXPECT_EQ(Count("exit"), 2);
}

TEST_F(Level0, TheArrivalElevatorOnlyForAPlayerWithTheFlashlight) {
  WriteTiles({"A....", "....E"});
  LoadLevel(Json::array({{{"type", "PlayerController"}, {"hasFlashlight", true}}}));
  EXPECT_EQ(Count("arrival"), 1);
  EXPECT_EQ(Count("Spawner"), 0);
  TearDown();
  SetUp();
  WriteTiles({"A....", "....E"});
  LoadLevel(Json::array({{{"type", "PlayerController"}, {"hasFlashlight", false}}}));
  EXPECT_EQ(Count("arrival"), 0);
  EXPECT_EQ(Count("Spawner"), 1);
  Seconds(4.1f);
  EXPECT_EQ(Count("exit"), 1);
}

TEST_F(Level0, NoArrivalPointKeepsTheSpawnerAndSaysSo) {
  WriteTiles({".....", "....E"});
  LoadLevel(Json::array({{{"type", "PlayerController"}, {"hasFlashlight", true}}}));
  EXPECT_EQ(Count("arrival"), 0);
  EXPECT_EQ(Count("Spawner"), 1);
  EXPECT_TRUE(Logged("no 'ElevatorSpawn' point"));
  Seconds(4.1f);
  EXPECT_EQ(Count("exit"), 1);
}

// The debug key builds a new maze: the old cars and vents go, and so do the monsters the first
// run made (their power with them); one spawning run is left.
TEST_F(Level0, RegeneratingReplacesTheFurnishingAndTheSpawningRun) {
  WriteTiles({"CCCC.VVVV", "..W.....E"});
  LoadLevel();
  Seconds(1.5f);  // the start's own sequence is over
  EXPECT_EQ(Count("car"), 3);
  // Far from the spawn point, so the run can place a monster.
  engine::GameObject::Find("Player")->transform().SetPosition({6, 1, 200});
  Seconds(DungeonLevelManagerLevel0::spawnInterval);
  int monsters = Count("duller") + Count("hound") + Count("stealer");
  ASSERT_EQ(monsters, 1) << "the first run placed no monster";
  ASSERT_GT(Manager()->enemyPower, 0);
  Manager()->GenerateRandom();
  Frames(1);
  EXPECT_EQ(Count("car"), 3);
  EXPECT_EQ(Count("vent"), 2);
  EXPECT_EQ(Count("duller") + Count("hound") + Count("stealer"), 0) << "a monster of the old maze stayed";
  EXPECT_EQ(Manager()->enemyPower, 0);
  EXPECT_EQ(engine::Scheduler().RunningCount(Manager()), 1u);
  EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("CarSpawnPositions").size(), 4u);
}

TEST_F(Level0, TwoDoorsOfTheSetOpen) {
  for (int doors : {2, 5, 1}) {
    SCOPED_TRACE(doors);
    TearDown();
    SetUp();
    Json objects = Json::array();
    Json refs = Json::array();
    for (int i = 0; i < doors; ++i) {
      std::string name = "Door" + std::to_string(i);
      objects.push_back({{"name", name}, {"active", false}});
      refs.push_back(name);
    }
    objects.push_back({{"name", "Doors"}, {"components", Json::array({{{"type", "doorspawner"}, {"doorsToSpawn", refs}}})}});
    Write("scenes/Doors.json", Json{{"scene", "Doors"}, {"objects", objects}}.dump());
    ASSERT_TRUE(engine::SceneManager::LoadScene("Doors"));
    Frames(1);
    int open = 0;
    for (int i = 0; i < doors; ++i) open += engine::GameObject::Find("Door" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(open, std::min(doors, 2));
    EXPECT_EQ(Logged("doors to choose from"), doors < 2);
  }
}

}  // namespace
}  // namespace murk::testing
