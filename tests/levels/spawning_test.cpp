// Monsters over time and items at level start: the spawning menu by power and budget, the 40-unit
// distance (inclusive, height counted), the attempt times; the weighted item choice and its
// normalisation, the scatter's wall clearance and its log line, pills one per place, pictures as far
// as they go, and the marker filling after eight seconds.
#include "tests/levels/level0_fixture.h"

#include "levels/item_spawner.h"
#include "levels/item_spawner1.h"
#include "levels/items_spawner.h"
#include "levels/spawn_enemies.h"

namespace murk::testing {
namespace {

// Adds a small scene with a player and tagged spawn points for the monster tests. The scatter,
// marker and place tests write scenes of their own and use only what the base fixture offers.
class Spawning : public Level0Fixture {
 protected:
  // A player at the origin and spawn points at the given places.
  void LoadPoints(const std::vector<std::vector<float>>& points, Json extra = Json::array());
};

// Writes the scene as a content file and loads it by name, so "Points" has to be the same in the
// path, the scene and the load call. `extra` adds further objects, such as a spawner. One frame is
// run before the test goes on.
void Spawning::LoadPoints(const std::vector<std::vector<float>>& points, Json extra) {
  Json objects = Json::array({{{"name", "Player"}, {"tag", "Player"}, {"position", {0, 0, 0}}}});
  for (size_t i = 0; i < points.size(); ++i)
    objects.push_back({{"name", "WP" + std::to_string(i)}, {"tag", "WaypointEnemy"}, {"position", points[i]}});
  for (auto& o : extra) objects.push_back(o);
  Write("scenes/Points.json", Json{{"scene", "Points"}, {"objects", objects}}.dump());
  ASSERT_TRUE(engine::SceneManager::LoadScene("Points"));
  engine::World::Get().Frame(Level0Fixture::kFrame);
}

// A Hound costs 4 and a Skin Stealer 10 against a budget of 12. The string in each entry is the
// name the log uses when that entry's template is not set.
EnemySpawnRunSettings HoundAndStealer() {
  return {{{engine::TemplateRef{"templates/hound.json"}, 4, "houndTemplate"},
           {engine::TemplateRef{"templates/stealer.json"}, 10, "skinStealerTemplate"}},
          12, 40, 40, "test"};
}

TEST_F(Spawning, OnlyPointsAtLeastFortyAwayHeightIncluded) {
  struct Case { std::vector<float> point; bool used; };
  // Exactly 40 counts as far enough and 39.9 does not. The third point is 30 away on the ground
  // and 26.5 up, so sqrt(900 + 702.25) = 40.03 and only the height lets it pass.
  const Case cases[] = {{{40, 0, 0}, true}, {{39.9f, 0, 0}, false}, {{30, 26.5f, 0}, true}, {{0, 0, -39}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point[0] + c.point[1]);
    // Gives each case a fresh world, so earlier points do not stay around. The calls balance with
    // the framework's own: its SetUp is closed here, and its final TearDown closes the last one
    // opened here.
    TearDown();
    SetUp();
    LoadPoints({c.point});
    // Starts with nothing spent, so a refusal can only come from the distance.
    int power = 0;
    engine::GameObject* made = TrySpawnEnemy(HoundAndStealer(), power);
    EXPECT_EQ(made != nullptr, c.used);
    if (made) {
      EXPECT_EQ(made->transform().position().x, c.point[0]);
    }
  }
}

TEST_F(Spawning, TheMenuSpendsTheBudgetAndNeverMore) {
  // A point 50 away is always far enough, which leaves the budget as the only reason to refuse.
  LoadPoints({{50, 0, 0}});
  struct Case { int power; int after; const char* made; };
  // 10 + 4 and 10 + 10 pass 12; 8 + 4 is exactly 12.
  const Case cases[] = {{10, 10, nullptr}, {8, 12, "hound"}, {12, 12, nullptr}};
  for (const Case& c : cases) {
    // A copy, because TrySpawnEnemy adds the monster's cost to the variable it is given.
    int power = c.power;
    engine::GameObject* made = TrySpawnEnemy(HoundAndStealer(), power);
    EXPECT_EQ(power, c.after);
    // No monster becomes an empty name, so one comparison covers both outcomes. At power 8 only
    // the Hound fits, since 8 + 10 = 18, so the result does not hang on the draw.
    EXPECT_EQ(made ? made->name : std::string(), c.made ? c.made : "");
  }
  // From nothing the run ends with one Skin Stealer or three Hounds.
  for (int run = 0; run < 20; ++run) {
    // The runs share one world, so what is spent has to be kept in `power` and not counted from
    // the monsters already there. Whichever comes first settles the rest: after a Skin Stealer at
    // 10 nothing fits, and after a Hound at 4 only Hounds do, at 8 and 12.
    int power = 0, stealers = 0, hounds = 0;
    // Six attempts are more than the three that can succeed, so the later ones show that a spent
    // budget refuses.
    for (int attempt = 0; attempt < 6; ++attempt)
      if (engine::GameObject* m = TrySpawnEnemy(HoundAndStealer(), power)) (m->name == "stealer" ? stealers : hounds)++;
    EXPECT_TRUE((stealers == 1 && hounds == 0) || (stealers == 0 && hounds == 3)) << stealers << " " << hounds;
  }
}

TEST_F(Spawning, AnUnsetTemplateIsLoggedAndCostsNothing) {
  LoadPoints({{50, 0, 0}});
  EnemySpawnRunSettings s = HoundAndStealer();
  // Both entries are emptied, so no monster can be made whichever entry is tried.
  s.menu[0].monster = {};
  s.menu[1].monster = {};
  int power = 0;
  EXPECT_EQ(TrySpawnEnemy(s, power), nullptr);
  EXPECT_EQ(power, 0);
  EXPECT_TRUE(Logged("houndTemplate is not set"));
}

TEST_F(Spawning, SpawnEnemiesTriesEveryFortySeconds) {
  LoadPoints({{60, 0, 0}}, Json::array({{{"name", "Spawns"}, {"components", Json::array({{
      {"type", "SpawnEnemies"}, {"houndTemplate", "templates/hound.json"}, {"skinStealerTemplate", "templates/stealer.json"}}})}}}));
  auto* spawner = engine::FindObjectOfType<SpawnEnemies>();
  // Still short of forty seconds even with the frame LoadPoints ran; the next 0.4 s cross the
  // mark.
  Seconds(39.8f);
  EXPECT_EQ(spawner->enemyPower, 0);
  Seconds(0.4f);
  // Compared with zero only, since either monster may be the one drawn.
  EXPECT_GT(spawner->enemyPower, 0);
}

TEST(ItemChoice, WeightedDrawAndNormalisation) {
  std::vector<SpawnableItem> items(2);
  items[0].SpawnChance = 3;
  items[1].SpawnChance = 1;
  // 3 and 1 out of 4 become 75 and 25 of 100.
  NormalizeSpawnChances(items);
  EXPECT_EQ(items[0].SpawnChance, 75);
  EXPECT_EQ(items[1].SpawnChance, 25);
  // The draw runs from 0 to 99. Draws below 75 belong to the first item and the rest to the
  // second, so both edges of each share are tried.
  for (int r : {0, 74}) EXPECT_EQ(ChooseItemToSpawn(items, r), &items[0]) << r;
  for (int r : {75, 99}) EXPECT_EQ(ChooseItemToSpawn(items, r), &items[1]) << r;
  struct Case { std::vector<int> in, out; };
  const Case cases[] = {
      {{1, 7}, {12, 88}},        // 12.5 and 87.5: halves to the even neighbour
      {{50, 50}, {50, 50}},      // already 100
      {{0, 0}, {0, 0}},          // nothing to share out
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<SpawnableItem> list(c.in.size());
    for (size_t i = 0; i < c.in.size(); ++i) list[i].SpawnChance = c.in[i];
    NormalizeSpawnChances(list);
    for (size_t i = 0; i < c.in.size(); ++i) EXPECT_EQ(list[i].SpawnChance, c.out[i]);
    // The empty test comes first, so the indexing after it is not reached for an empty list. The
    // other cases all have two entries. With no chances to share out, there is nothing to choose
    // and the result is null.
    if (c.in.empty() || c.in[0] + c.in[1] == 0) {
      EXPECT_EQ(ChooseItemToSpawn(list, 0), nullptr);
    }
  }
}

// A 20 m floor with one wall box on the Wall layer across its middle.
Json ScatterScene(int total, int pairChance, float wallX) {
  // Five open cells of 4 m make the 20 m floor, with its middle at 3.5 * 4 = 14 from the map's
  // corner. The scatter stands there, and its radius of 9 stays inside the 10 m to the outer
  // walls.
  Json floor = {{"cell", 4}, {"height", 3}, {"map", {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "#######"}}};
  return {{"scene", "Scatter"}, {"geometry", floor},
          {"objects", Json::array({
               {{"name", "Wall"}, {"layer", "Wall"}, {"position", {wallX, 1.5f, 14}},
                {"components", Json::array({{{"type", "BoxCollider"}, {"size", {0.2f, 3, 20}}}})}},
               {{"name", "Scatter"}, {"position", {14, 0, 14}},
                {"components", Json::array({{{"type", "ItemSpawner"},
                                             {"Items", Json::array({{{"Item", "templates/car.json"}, {"SpawnChance", 100}}})},
                                             {"TotalItemsToSpawn", total}, {"SpawnRadius", 9}, {"WallLayer", {"Wall"}},
                                             {"SameAreaSpawnChance", pairChance}, {"SameAreaRadius", 1.5f}}})}}})}};
}

TEST_F(Spawning, TheScatterKeepsClearOfWallsAndSaysHowMany) {
  // The wall stands at x = 14, straight through the middle of the scatter, so many random places
  // would fall on it or near it. No pairs are asked for.
  Write("scenes/Scatter.json", ScatterScene(30, 0, 14).dump());
  ASSERT_TRUE(engine::SceneManager::LoadScene("Scatter"));
  Frames(1);
  auto* s = engine::FindObjectOfType<ItemSpawner>();
  ASSERT_EQ(s->spawnPoints.size(), 30u);
  // Half the wall's 0.2 thickness plus 1.5 of clearance, less 0.01 for rounding: 1.59 at least.
  // Looking at x alone is enough because the wall runs the whole length of the floor.
  for (const engine::Vec3& p : s->spawnPoints) EXPECT_GE(std::abs(p.x - 14), 1.5f + 0.1f - 0.01f) << p.x;
  EXPECT_EQ(Count("car"), 30);
  EXPECT_TRUE(Logged("Spawned 30 items."));
}

TEST_F(Spawning, EveryPlacementPairedInAWallFreeArea) {
  // An odd limit of 9 with every placement paired: after 2, 4, 6 and 8 the count is still below
  // the limit, so one more pair makes 10. The wall is at x = 100, far outside the radius.
  Write("scenes/Scatter.json", ScatterScene(9, 100, 100).dump());
  ASSERT_TRUE(engine::SceneManager::LoadScene("Scatter"));
  Frames(1);
  auto* s = engine::FindObjectOfType<ItemSpawner>();
  // The limit is looked at before each attempt, so the last pair may pass it by one.
  EXPECT_TRUE(s->spawnPoints.size() == 10u || s->spawnPoints.size() == 9u);
  // Pairs can only give an even count, so of the two sizes allowed above this leaves 10.
  EXPECT_EQ(s->spawnPoints.size() % 2, 0u);
}

TEST_F(Spawning, MarkersFilledAfterEightSecondsOneItemEach) {
  Json objects = Json::array();
  for (int i = 0; i < 4; ++i) objects.push_back({{"name", "Small" + std::to_string(i)}, {"tag", "SpawnSmallItem"}});
  objects.push_back({{"name", "Big"}, {"tag", "SpawnBigItem"}});
  // Two entries with chance 100 want the same small markers, so their order in the list decides
  // which one fills them.
  objects.push_back({{"name", "Filler"}, {"components", Json::array({{{"type", "ItemSpawner1"}, {"itemsToSpawn", Json::array({
      {{"template", "templates/car.json"}, {"spawnChance", 100}, {"spawnLocationTag", "SpawnSmallItem"}},
      {{"template", "templates/vent.json"}, {"spawnChance", 100}, {"spawnLocationTag", "SpawnSmallItem"}},
      {{"template", "templates/vent.json"}, {"spawnChance", 0.0}, {"spawnLocationTag", "SpawnBigItem"}}})}}})}});
  Write("scenes/Markers.json", Json{{"scene", "Markers"}, {"objects", objects}}.dump());
  ASSERT_TRUE(engine::SceneManager::LoadScene("Markers"));
  // Just before the eight seconds nothing may be there; the 0.2 s that follow go past the mark.
  Seconds(7.9f);
  EXPECT_EQ(Count("car"), 0);
  Seconds(0.2f);
  EXPECT_EQ(Count("car"), 4);   // the first entry with chance 100, once per marker
  EXPECT_EQ(Count("vent"), 0);  // never the later one, and chance 0 only on a draw of exactly 0
  // The item is made a child of its marker, so one child means one item for that marker.
  EXPECT_EQ(engine::GameObject::Find("Small0")->transform().childCount(), 1);
}

TEST_F(Spawning, PillsOnePerPlaceAndPicturesAsFarAsTheyGo) {
  Json objects = Json::array();
  for (int i = 0; i < 3; ++i)
    objects.push_back({{"name", "Pills" + std::to_string(i)}, {"components", Json::array({{{"type", "ItemSpawnPlace"}, {"m_eyePillsSpawnPoint", true}}})}});
  for (int i = 0; i < 4; ++i)
    objects.push_back({{"name", "Paper" + std::to_string(i)}, {"components", Json::array({{{"type", "ItemSpawnPlace"}, {"m_paperSpawnPoint", true}}})}});
  // A place with neither flag set, which must end up in neither of the two lists counted below.
  objects.push_back({{"name", "Nothing"}, {"components", Json::array({{{"type", "ItemSpawnPlace"}}})}});
  objects.push_back({{"name", "Spawner"}, {"components", Json::array({{{"type", "ItemsSpawner"}, {"m_maxPillsCount", 5},
      {"m_eyePillsTemplate", "templates/car.json"}, {"m_picturesTemplates", {"templates/vent.json", "templates/hound.json"}}}})}});
  Write("scenes/Places.json", Json{{"scene", "Places"}, {"objects", objects}}.dump());
  ASSERT_TRUE(engine::SceneManager::LoadScene("Places"));
  Frames(1);
  auto* s = engine::FindObjectOfType<ItemsSpawner>();
  EXPECT_EQ(s->m_eyePillsSpawnPoints.size(), 3u);
  EXPECT_EQ(s->m_picturesSpawnPoints.size(), 4u);
  s->SpawnPills();
  // Five pills are allowed but there are three places, so three are laid.
  EXPECT_EQ(Count("car"), 3);
  s->SpawnPictures(3);  // two pictures only
  // Three are asked for and four places are free, but only two templates exist, and the smallest
  // number decides.
  EXPECT_EQ(Count("vent") + Count("hound"), 2);
  // With the sum of 2 above, this leaves one of each, so no picture is placed twice.
  EXPECT_EQ(Count("vent"), 1);
  EXPECT_TRUE(Logged("2 of 3 pictures placed"));
}

}  // namespace
}  // namespace murk::testing
