#pragma once
// Turns navigation input into Detour tile data, one tile at a time.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/navigation/nav_build_input.h"

namespace engine {

struct NavTileData {
  int x = 0, y = 0;            // tile column (along x) and row (along z)
  std::vector<uint8_t> data;   // Detour tile data exactly as dtCreateNavMeshData made it
};

// Everything a dtNavMesh needs to be rebuilt without baking again.
struct NavBakedTiles {
  float origin[3] = {0, 0, 0};
  float tileWidth = 0;  // tiles are square
  int maxTiles = 0;
  int maxPolys = 0;     // per tile
  std::vector<NavTileData> tiles;
};

// Bakes every tile of an input that ValidateNavInput accepted. Failures are logged and give nullopt;
// input with no walkable surface gives no tiles.
std::optional<NavBakedTiles> BuildNavTiles(const NavBuildInput& input);

}  // namespace engine
