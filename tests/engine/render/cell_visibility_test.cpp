#include "engine/render/cell_visibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/level_geometry.h"

using namespace engine;

namespace {

LevelGeometry Level(const std::vector<std::string>& map, float cell = 1) {
  LevelGeometry g;
  std::vector<std::string> errors;
  nlohmann::json j = {{"cell", cell}, {"height", 3}, {"legend", {{"d", "door"}}}, {"map", map}};
  EXPECT_TRUE(CompileLevelGeometry(j, g, errors));
  return g;
}

Vec3 At(float column, float row, float cell = 1) { return {(column + 0.5f) * cell, 1.6f, (row + 0.5f) * cell}; }

// Rooms A (left), B (middle) and C (right, behind a bend from A's door): A's door and B's far door
// do not line up, so from deep in A the bend hides C.
const std::vector<std::string> kBend = {
    "###########",
    "#...#...###",
    "#...d...###",
    "#...#...#.#",
    "#...#...d.#",
    "#...#####.#",
    "#####...#.#",
    "###########",
};

struct Case {
  const char* what;
  Vec3 eye, target;
  bool seen;
};

TEST(CellVisibilityTest, RoomsSeenThroughDoors) {
  LevelGeometry g = Level(kBend);
  CellVisibility v(g);
  EXPECT_GT(v.portalCount(), 0u);
  const Case cases[] = {
      {"the eye's own room", At(1, 3), At(3, 5), true},
      {"the next room through the door", At(1, 2), At(6, 3), true},
      {"round the bend, from deep in the first room", At(1, 5), At(9, 5), false},
      {"round the bend, from the next room's door", At(7, 4), At(9, 4), true},
      {"a room no door leads to", At(1, 3), At(6, 6), false},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> seen;
    ASSERT_TRUE(v.Compute(c.eye, seen)) << c.what;
    BoundingBox box{c.target, {0.2f, 0.2f, 0.2f}};
    EXPECT_EQ(v.BoxSeen(box, seen), c.seen) << c.what;
  }
}

TEST(CellVisibilityTest, NothingRuledOutWhereTheEyeIsNotInARoom) {
  LevelGeometry g = Level(kBend);
  CellVisibility v(g);
  std::vector<uint8_t> seen;
  const Vec3 eyes[] = {At(0, 0), At(-5, 3), At(40, 3), {1.5f, 7.f, 3.5f}};  // wall, off the map, above
  for (Vec3 eye : eyes) {
    EXPECT_FALSE(v.Compute(eye, seen));
    EXPECT_TRUE(seen.empty());
    EXPECT_TRUE(v.BoxSeen({At(9, 5), {0.2f, 0.2f, 0.2f}}, seen));
  }
}

TEST(CellVisibilityTest, BoxesOffTheMapOrInsideWallsAreKept) {
  LevelGeometry g = Level(kBend);
  CellVisibility v(g);
  std::vector<uint8_t> seen;
  ASSERT_TRUE(v.Compute(At(1, 5), seen));
  EXPECT_FALSE(v.BoxSeen({At(9, 5), {0.2f, 0.2f, 0.2f}}, seen));
  EXPECT_TRUE(v.BoxSeen({At(30, 5), {0.2f, 0.2f, 0.2f}}, seen)) << "off the map";
  EXPECT_TRUE(v.BoxSeen({At(10, 3), {0.2f, 0.2f, 0.2f}}, seen)) << "inside the outer wall";
  EXPECT_TRUE(v.BoxSeen({At(9, 5), {9.f, 0.2f, 0.2f}}, seen)) << "reaching into a seen room";
  // The face of C's wall that faces B belongs to B's side.
  BoundingBox wallFace = BoundingBox::FromMinMax({8.f, 0, 3.f}, {8.f, 3, 4.f});
  EXPECT_TRUE(v.BoxSeen(wallFace, seen));
}

TEST(CellVisibilityTest, WideDoorwaysSplitRoomsAndCellsScale) {
  // Two-cell doorways in one-cell walls, as offices have, on 4 m cells.
  LevelGeometry g = Level({"##########", "#...#....#", "#........#", "#........#", "#...#....#", "##..######",
                           "#........#", "##########"},
                          4);
  CellVisibility v(g);
  int left = v.RoomAt(At(1, 1, 4)), right = v.RoomAt(At(6, 1, 4)), door = v.RoomAt(At(4, 2, 4));
  EXPECT_NE(left, right);
  EXPECT_NE(left, door);
  EXPECT_NE(door, right);
  EXPECT_EQ(door, v.RoomAt(At(4, 3, 4)));
  int wide = v.RoomAt(At(2, 5, 4));
  EXPECT_EQ(wide, v.RoomAt(At(3, 5, 4))) << "both cells of the wide doorway";
  EXPECT_NE(wide, left);
  EXPECT_EQ(v.RoomAt(At(0, 0, 4)), -1);
}

// Whether the straight line between two points on the floor plan stays clear of wall cells.
bool ClearLine(const std::vector<std::string>& map, Vec3 a, Vec3 b) {
  int steps = static_cast<int>(Distance(a, b) / 0.01f) + 1;
  for (int i = 0; i <= steps; ++i) {
    Vec3 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
    int c = static_cast<int>(std::floor(p.x)), r = static_cast<int>(std::floor(p.z));
    if (r >= 0 && c >= 0 && r < static_cast<int>(map.size()) && c < static_cast<int>(map[r].size()) && map[r][c] == '#')
      return false;
  }
  return true;
}

// Against straight lines drawn on random floors: whatever an eye has a clear line to is never
// ruled out. Only too much may be seen, never too little.
TEST(CellVisibilityTest, NeverHidesWhatAClearLineReaches) {
  std::mt19937 rng(5);
  for (int level = 0; level < 6; ++level) {
    const int side = 24;
    std::vector<std::string> map(side, std::string(side, '.'));
    for (int i = 0; i < side; ++i) map[0][i] = map[side - 1][i] = map[i][0] = map[i][side - 1] = '#';
    for (int line = 6; line < side - 1; line += 6)
      for (int k = 0; k < side; ++k) {
        if (rng() % 7 == 0) continue;  // gaps of one or more cells
        map[line][k] = '#';
        map[k][line] = '#';
      }
    for (int p = 0; p < 10; ++p) map[1 + rng() % (side - 2)][1 + rng() % (side - 2)] = '#';
    LevelGeometry g = Level(map);
    CellVisibility v(g);
    std::uniform_real_distribution<float> any(0.3f, static_cast<float>(side) - 0.3f);
    int checked = 0, hidden = 0;
    for (int e = 0; e < 100; ++e) {
      Vec3 eye{any(rng), 1.6f, any(rng)};
      std::vector<uint8_t> seen;
      if (!v.Compute(eye, seen)) continue;
      for (int t = 0; t < 60; ++t) {
        Vec3 target{any(rng), 1.f, any(rng)};
        if (v.RoomAt(target) < 0) continue;
        bool kept = v.BoxSeen({target, {0.01f, 0.01f, 0.01f}}, seen);
        if (!kept) ++hidden;
        if (!ClearLine(map, eye, target)) continue;
        ++checked;
        EXPECT_TRUE(kept) << "level " << level << ": eye " << eye.x << "," << eye.z << " target " << target.x << ","
                          << target.z;
      }
    }
    EXPECT_GT(checked, 100) << "level " << level;
    EXPECT_GT(hidden, 0) << "level " << level << ": walls hide nothing";
  }
}

}  // namespace
