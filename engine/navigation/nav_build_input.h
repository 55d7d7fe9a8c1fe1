#pragma once
// What a navigation bake takes: world-space triangles (y up), an area per triangle, and the agent size.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// Area ids of the walkable surface. Ids are 0..kNavAreaCount-1; where coplanar triangles of two areas
// overlap, the higher id wins, so a cost area laid on a floor marks it. NotWalkable wins over every other.
using NavArea = uint8_t;
inline constexpr NavArea kNavAreaWalkable = 0;
inline constexpr NavArea kNavAreaNotWalkable = 1;
inline constexpr NavArea kNavAreaJump = 2;
inline constexpr NavArea kNavAreaCount = 16;

// A mask of areas for queries: bit n lets a query cross area n.
using NavAreaMask = uint16_t;
inline constexpr NavAreaMask kNavAllAreas = 0xffff;
constexpr NavAreaMask NavAreaBit(NavArea area) { return NavAreaMask(1u << area); }

struct NavAgentSettings {
  float radius = 0.4f;
  float height = 2.0f;
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;  // degrees
};

struct NavBakeSettings {
  // Cells across the agent radius; fewer than two erode 1.2 m doorways shut.
  int cellsPerRadius = 2;
  float cellHeight = 0.1f;
  float tileSize = 32.0f;      // metres; larger levels are split so each tile bakes fast
  float minRegionArea = 2.0f;  // square metres; smaller islands are dropped
};

struct NavBuildInput {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle; front faces counter-clockwise, as drawn
  std::vector<NavArea> areas;     // one per triangle, or empty for all kNavAreaWalkable
  NavAgentSettings agent;
  NavBakeSettings bake;

  size_t TriangleCount() const { return indices.size() / 3; }
  NavArea AreaOf(size_t triangle) const { return areas.empty() ? kNavAreaWalkable : areas[triangle]; }
};

// Empty when the input can be baked, else the reason it cannot.
std::string ValidateNavInput(const NavBuildInput& input);

}  // namespace engine
