// Level 0's furnishing of a generated maze: cars and vents by the marker counts, the arrival and exit
// elevators, two doors of n, a maze built again replacing the old furnishing, and the walkable mesh
// leading round the cars.
#include "tests/levels/level0_fixture.h"

#include "engine/navigation/navigation.h"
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

// True when the segment a-b passes through the rectangle lo-hi seen from above.
bool CrossesFootprint(engine::Vec3 a, engine::Vec3 b, engine::Vec3 lo, engine::Vec3 hi) {
  float t0 = 0, t1 = 1;
  const float from[2] = {a.x, a.z}, d[2] = {b.x - a.x, b.z - a.z}, min[2] = {lo.x, lo.z}, max[2] = {hi.x, hi.z};
  for (int k = 0; k < 2; ++k) {
    if (std::abs(d[k]) < 1e-6f) {
      if (from[k] < min[k] || from[k] > max[k]) return false;
      continue;
    }
    float e0 = (min[k] - from[k]) / d[k], e1 = (max[k] - from[k]) / d[k];
    t0 = std::max(t0, std::min(e0, e1));
    t1 = std::min(t1, std::max(e0, e1));
  }
  return t0 < t1;
}

// The cars are placed after the maze is built and before its walkable mesh is baked, so monsters
// walk round them: a way from one side of a car to the other goes past it, never through it.
TEST_F(Level0, PathsGoRoundTheCars) {
  const engine::Vec3 size{2.f, 1.5f, 3.f};
  Write("templates/car.json", Json{{"name", "car"},
                                   {"components", Json::array({{{"type", "NavMeshObstacle"}},
                                                               {{"type", "BoxCollider"},
                                                                {"size", {size.x, size.y, size.z}},
                                                                {"center", {0, size.y / 2, 0}}}})}}
                                  .dump());
  WriteTiles({".........", ".C..C..C.", "........."});
  LoadLevel();
  std::vector<engine::GameObject*> cars = Named("car");
  ASSERT_EQ(cars.size(), 3u);
  for (engine::GameObject* car : cars) {
    engine::Vec3 at = car->transform().position();
    SCOPED_TRACE(at.x);
    engine::Vec3 half = size * 0.5f;
    engine::Vec3 lo = at - half, hi = at + half;
    std::optional<engine::Vec3> under = engine::Navigation::SamplePosition(at, 0.5f);
    EXPECT_FALSE(under && CrossesFootprint(*under, *under, lo, hi)) << "the floor under a car is walkable";
    engine::NavPath path = engine::Navigation::CalculatePath(at + engine::Vec3{-2.f, 0, 0}, at + engine::Vec3{2.f, 0, 0});
    ASSERT_EQ(path.status, engine::NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u) << "the way runs straight through the car";
    for (size_t i = 1; i < path.corners.size(); ++i)
      EXPECT_FALSE(CrossesFootprint(path.corners[i - 1], path.corners[i], lo, hi)) << "corner " << i;
  }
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
