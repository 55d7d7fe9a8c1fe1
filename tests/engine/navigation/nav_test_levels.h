#pragma once
// Small levels for the navigation tests, built from floor quads and wall boxes.
#include "engine/navigation/nav_input_builder.h"

namespace engine::test {

inline constexpr float kWallHeight = 3.0f;

// A 20 x 10 m room split by a wall along x = 10 that leaves a 3 m gap at the far end (z 7..10).
// Walking from (3, 0, 2) to (17, 0, 2) has to go round the wall's end.
NavInputBuilder WalledRoom();

// Two 6 x 6 m rooms side by side, joined by a doorway of the given width centred at z = 3 in the
// 0.2 m wall at x = 6.
NavInputBuilder RoomsWithDoorway(float doorWidth);

// A 6 x 6 m floor far from everything, at x 40..46, z 0..6.
void AddIsland(NavInputBuilder& level);

}  // namespace engine::test
