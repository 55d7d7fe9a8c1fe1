/*
 * Lays a floor and stands wall boxes on it, so openings are simply where no box is placed.
 */
#include "tests/engine/navigation/nav_test_levels.h"

namespace engine::test {

NavInputBuilder WalledRoom() {
  NavInputBuilder level;
  level.AddFloor(0, 0, 20, 10);
  level.AddBox({9.8f, 0, 0}, {10.2f, kWallHeight, 7});
  return level;
}

NavInputBuilder RoomsWithDoorway(float doorWidth) {
  NavInputBuilder level;
  level.AddFloor(0, 0, 12, 6);
  float half = doorWidth * 0.5f;
  // A 1.2 m door makes half 0.6, so the walls cover z 0..2.4 and 3.6..6.
  level.AddBox({5.9f, 0, 0}, {6.1f, kWallHeight, 3 - half});
  level.AddBox({5.9f, 0, 3 + half}, {6.1f, kWallHeight, 6});
  return level;
}

void AddIsland(NavInputBuilder& level) { level.AddFloor(40, 0, 46, 6); }

}  // namespace engine::test
