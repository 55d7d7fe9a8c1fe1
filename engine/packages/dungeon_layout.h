#pragma once
// The dungeon generator's layout step, apart from any scene: room and corridor tiles drawn as
// character grids are joined at their doorway sockets into one connected grid, seeded, so the same
// seed and tile set always give the same maze. Tiles stand on a common grid and may share a border
// wall line, never any floor cell.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/math.h"

namespace engine {

struct DungeonTile {
  std::string name;
  std::vector<std::string> map;  // border cells are wall; the socket character marks a possible doorway
  char floor = '.';              // what a marker cell becomes
  float weight = 1;
  int required = 0;              // placed at least this often, or the layout is refused
  int max = -1;                  // -1: no limit
  bool start = false;            // the first tile of every layout
  nlohmann::json props = nlohmann::json::array();    // level geometry props, in metres from the tile's corner
  nlohmann::json objects = nlohmann::json::array();  // templates to create, in metres from the tile's corner
  int Width() const { return map.empty() ? 0 : static_cast<int>(map[0].size()); }
  int Height() const { return static_cast<int>(map.size()); }
};

struct DungeonTileSet {
  nlohmann::json geometry;               // cell, height, legend, materials: shared by every tile
  float cell = 4;
  char socket = 'D', door = 'd', wall = '#';
  std::map<char, std::string> markers;   // marker character -> scene tag
  std::vector<DungeonTile> tiles;
  nlohmann::json objects = nlohmann::json::array();  // made after every tile's, in world space
};

// Reads a tile set file's JSON. Errors name the place and reason.
bool ReadDungeonTileSet(const nlohmann::json& j, DungeonTileSet& out, std::vector<std::string>& errors);

struct DungeonMarker {
  std::string tag;
  Vec3 position;  // world space, floor level
  int tile = 0;
};

struct PlacedDungeonTile {
  int type = 0;          // index into the tile set
  int column = 0, row = 0;  // of its top-left cell in the final grid (the first tile's corner is at the world's origin)
};

struct DungeonObject {
  nlohmann::json entry;  // {"template", "rotation", ...} with "position" in world space
  int tile = 0;
};

struct DungeonLayout {
  uint64_t seed = 0;
  std::vector<PlacedDungeonTile> tiles;
  std::vector<std::pair<int, int>> connections;  // tile indices joined by a doorway
  std::vector<std::string> map;                  // the whole grid, ' ' outside every tile
  std::vector<DungeonMarker> markers;
  std::vector<DungeonObject> objects;
  nlohmann::json geometry;                       // a level geometry description of the whole grid
};

// False, with the reason, when the tile set cannot make targetTiles tiles with every required one.
bool GenerateDungeonLayout(const DungeonTileSet& set, uint64_t seed, int targetTiles, DungeonLayout& out,
                           std::string& error);

// Tiles reachable from the first through the connections (every tile, in a sound layout).
std::vector<bool> ReachableDungeonTiles(const DungeonLayout& layout);

}  // namespace engine
