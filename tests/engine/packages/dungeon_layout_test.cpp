// The generator's layouts from the game's own Level 0 tile set: seeded, connected, without overlaps,
// with every marker kind, and the grid they make is one walkable whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <queue>
#include <set>

#include "engine/files/file_io.h"
#include "engine/files/json.h"
#include "engine/navigation/nav_level_input.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/packages/dungeon_layout.h"
#include "engine/scene/level_geometry.h"
#include "tests/source_content.h"

namespace {

using engine::DungeonLayout;
using engine::DungeonTileSet;

// The tile set is read once, on first use, and shared by the tests that call this. A missing file
// is reported and replaced by an empty object, so the parser still has text to work on.
const DungeonTileSet& Level0Tiles() {
  static DungeonTileSet set = [] {
    DungeonTileSet s;
    auto text = engine::ReadWholeFile(std::filesystem::path(murk::testing::SourceContent()) / "dungeon/level0_tiles.json", nullptr);
    EXPECT_TRUE(text);
    auto j = engine::ParseJson(text ? *text : "{}", "level0_tiles.json");
    std::vector<std::string> errors;
    EXPECT_TRUE(j && engine::ReadDungeonTileSet(*j, s, errors)) << (errors.empty() ? "" : errors[0]);
    return s;
  }();
  return set;
}

// Uses EXPECT rather than ASSERT because ASSERT returns without a value and so only fits functions
// returning void. After a failure the caller gets whatever the layout holds.
DungeonLayout Make(uint64_t seed, int tiles = 40) {
  DungeonLayout layout;
  std::string error;
  EXPECT_TRUE(engine::GenerateDungeonLayout(Level0Tiles(), seed, tiles, layout, error)) << error;
  return layout;
}

TEST(DungeonLayout, SameSeedSameMazeAndOtherSeedsOtherMazes) {
  DungeonLayout a = Make(7), b = Make(7), c = Make(8);
  EXPECT_EQ(a.map, b.map);
  // Comparing the dumped text covers every key and number of the geometry, beyond the map rows.
  EXPECT_EQ(a.geometry.dump(), b.geometry.dump());
  EXPECT_NE(a.map, c.map);
}

// A table of seeds: every layout has its tiles, all reachable through doorways, no floor cell shared.
TEST(DungeonLayout, ConnectedWithoutOverlapsAndWithEveryMarker) {
  const DungeonTileSet& set = Level0Tiles();
  for (uint64_t seed : {1ull, 2ull, 3ull, 42ull, 1234ull, 99991ull}) {
    SCOPED_TRACE(seed);
    DungeonLayout layout = Make(seed);
    ASSERT_EQ(layout.tiles.size(), 40u);
    for (bool reached : engine::ReachableDungeonTiles(layout)) EXPECT_TRUE(reached);
    // Interiors (every cell but the border) of two tiles never share a cell, nor lie on another's border.
    std::map<std::pair<int, int>, int> owner;
    // Owner records what holds each grid cell: -1 for a border, otherwise the index of the tile
    // whose interior it is.
    for (size_t i = 0; i < layout.tiles.size(); ++i) {
      const auto& t = layout.tiles[i];
      const auto& type = set.tiles[t.type];
      for (int z = 0; z < type.Height(); ++z)
        for (int x = 0; x < type.Width(); ++x) {
          bool border = x == 0 || z == 0 || x == type.Width() - 1 || z == type.Height() - 1;
          auto key = std::make_pair(t.column + x, t.row + z);
          // Emplace leaves an existing entry alone, so fresh tells whether this tile is the first
          // to claim the cell.
          auto [it, fresh] = owner.emplace(key, border ? -1 : static_cast<int>(i));
          // A cell may be claimed twice only as a border both times, as when two neighbours share
          // a wall. An interior cell on a border, or on another interior, is an overlap.
          if (!fresh) EXPECT_TRUE(border && it->second == -1) << "tile " << i << " overlaps at " << key.first << "," << key.second;
          else if (!border) it->second = static_cast<int>(i);
        }
    }
    // A tag without markers reads as 0 through the index operator, so a missing kind fails its
    // check below.
    std::map<std::string, int> counts;
    for (const auto& m : layout.markers) ++counts[m.tag];
    EXPECT_EQ(counts["ElevatorSpawn"], 1);
    EXPECT_GE(counts["ElevatorExit"], 3);
    EXPECT_GE(counts["CarSpawnPositions"], 3);
    EXPECT_GE(counts["VentSpawnPositions"], 2);
    EXPECT_GE(counts["WaypointEnemy"], 10);
    EXPECT_GT(counts["SpawnSmallItem"], 0);
    EXPECT_GT(counts["SpawnBigItem"], 0);
  }
}

// Floor cells of the grid joined through doorways: one region, with every marker cell in it.
TEST(DungeonLayout, EveryFloorCellAndMarkerReachableOnTheGrid) {
  DungeonLayout layout = Make(5);
  const auto& map = layout.map;
  auto walkable = [&](int r, int c) {
    // Off the grid counts as not walkable, so the search below can step over the edge. The column
    // is checked against its own row's length.
    if (r < 0 || c < 0 || r >= static_cast<int>(map.size()) || c >= static_cast<int>(map[r].size())) return false;
    char ch = map[r][c];
    return ch == '.' || ch == ',' || ch == '=' || ch == 'd';
  };
  int total = 0, startR = -1, startC = -1;
  // Counts the walkable cells and remembers the first one as the start of the search. With none,
  // seen would still hold (-1, -1), and its size of 1 would not match a total of 0.
  for (int r = 0; r < static_cast<int>(map.size()); ++r)
    for (int c = 0; c < static_cast<int>(map[r].size()); ++c)
      if (walkable(r, c)) { ++total; if (startR < 0) { startR = r; startC = c; } }
  std::set<std::pair<int, int>> seen{{startR, startC}};
  std::queue<std::pair<int, int>> open;
  open.push({startR, startC});
  while (!open.empty()) {
    auto [r, c] = open.front();
    open.pop();
    // Spreads in four directions, never diagonally. A cell is queued only when its insertion into
    // seen is new, so none is visited twice and the loop ends.
    for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      if (walkable(r + dr, c + dc) && seen.insert({r + dr, c + dc}).second) open.push({r + dr, c + dc});
  }
  // Equal counts mean that the search from one cell reached them all, so the floor is a single
  // region.
  EXPECT_EQ(static_cast<int>(seen.size()), total);
  float cell = Level0Tiles().cell;
  // The origin holds x, y and z; the grid lies flat, so only the first and last are needed.
  float ox = layout.geometry["origin"][0].get<float>(), oz = layout.geometry["origin"][2].get<float>();
  for (const auto& m : layout.markers) {
    // Turns a position into a cell by dropping the fraction: with cells of 4 and an origin at -20,
    // x = -6 gives 14 / 4 = 3.5, so column 3.
    int c = static_cast<int>((m.position.x - ox) / cell), r = static_cast<int>((m.position.z - oz) / cell);
    EXPECT_TRUE(seen.count({r, c})) << m.tag << " at " << m.position.x << "," << m.position.z;
  }
}

// The same layout compiled and baked: every marker stands on the one walkable mesh the arrival is on.
TEST(DungeonLayout, EveryMarkerOnTheWalkableMesh) {
  DungeonLayout layout = Make(11);
  engine::LevelGeometry geometry;
  std::vector<std::string> errors;
  ASSERT_TRUE(engine::CompileLevelGeometry(layout.geometry, geometry, errors)) << errors[0];
  engine::NavInputBuilder input;
  engine::AddLevelGeometry(input, geometry);
  engine::NavMesh mesh;
  ASSERT_TRUE(mesh.Bake(input.Input()));
  engine::Vec3 arrival;
  for (const auto& m : layout.markers)
    if (m.tag == "ElevatorSpawn") arrival = m.position;
  // The arrival is itself a marker, so it is checked along with the rest. Paths from that single
  // point to all markers prove that they share one connected surface.
  for (const auto& m : layout.markers) {
    // Moves the marker to the mesh first, allowing 1 m, because the baked surface need not pass
    // exactly through its position.
    auto at = mesh.SamplePosition(m.position, 1.0f);
    ASSERT_TRUE(at) << m.tag << " at " << m.position.x << "," << m.position.z;
    engine::NavPath path = mesh.CalculatePath(arrival, *at);
    EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << m.tag << " at " << m.position.x << "," << m.position.z;
  }
}

TEST(DungeonLayout, BrokenTileSetsAreRefusedWithThePlace) {
  struct Case { const char* json; const char* says; };
  // Each map breaks one rule: no socket, a last row of two characters under rows of three, a
  // socket in the corner, and floor on the right border. The last one has a sound map and an extra
  // key.
  const Case cases[] = {
      {R"({"tiles": []})", "tiles"},
      {R"({"tiles": [{"name": "A", "map": ["###", "#.#", "###"]}]})", "at least one socket"},
      {R"({"tiles": [{"name": "A", "map": ["#D#", "D.#", "##"]}]})", "one length"},
      {R"({"tiles": [{"name": "A", "map": ["D##", "#.#", "###"]}]})", "corner"},
      {R"({"tiles": [{"name": "A", "map": ["#D#", "#..", "###"]}]})", "border is wall or socket"},
      {R"({"tiles": [{"name": "A", "map": ["#D#", "#.#", "###"], "colour": 1}]})", "unknown key"},
  };
  for (const Case& c : cases) {
    DungeonTileSet set;
    std::vector<std::string> errors;
    EXPECT_FALSE(engine::ReadDungeonTileSet(nlohmann::json::parse(c.json), set, errors)) << c.json;
    // Stops here if nothing was reported, because the next line reads the first error.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
  }
}

TEST(DungeonLayout, ARequiredTileThatCannotFitRefusesTheLayout) {
  DungeonTileSet set;
  std::vector<std::string> errors;
  // Only dead ends besides the start: the maze closes after four tiles.
  ASSERT_TRUE(engine::ReadDungeonTileSet(nlohmann::json::parse(R"({"tiles": [
      {"name": "Start", "start": true, "map": ["#D#", "D.D", "#D#"]},
      {"name": "End", "map": ["#D#", "#.#", "###"], "required": 1}]})"), set, errors));
  DungeonLayout layout;
  std::string error;
  // Start offers four sockets and End has a single one, so nothing can grow beyond the ring round
  // the start. Two tiles fit, ten do not, and the same seed is used for both so that only the
  // count differs.
  EXPECT_TRUE(engine::GenerateDungeonLayout(set, 3, 2, layout, error)) << error;
  EXPECT_FALSE(engine::GenerateDungeonLayout(set, 3, 10, layout, error));
  EXPECT_NE(error.find("tiles placed"), std::string::npos) << error;
}

}  // namespace
