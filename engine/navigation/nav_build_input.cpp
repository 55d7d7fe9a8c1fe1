/*
 * Checks bake input and returns the first fault it finds as text, or an empty string. Settings and
 * array sizes are tested before the loops over the geometry. Input without any triangles passes,
 * since no check asks for a minimum.
 */
#include "engine/navigation/nav_build_input.h"

#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Positive(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

std::string ValidateNavInput(const NavBuildInput& input) {
  const NavAgentSettings& a = input.agent;
  if (!Positive(a.radius) || !Positive(a.height) || !std::isfinite(a.maxClimb) || a.maxClimb < 0)
    return Format("agent size is not usable (radius {}, height {}, climb {})", a.radius, a.height, a.maxClimb);
  // NaN would slip through both range comparisons, so it is tested for by itself.
  if (!std::isfinite(a.maxSlope) || a.maxSlope < 0 || a.maxSlope >= 90)
    return Format("max slope {} is outside [0, 90)", a.maxSlope);
  const NavBakeSettings& b = input.bake;
  if (b.cellsPerRadius < 2 || b.cellsPerRadius > 3)
    return Format("cells per radius is {}; it must be 2 or 3", b.cellsPerRadius);
  if (!Positive(b.cellHeight) || !Positive(b.tileSize) || !std::isfinite(b.minRegionArea) || b.minRegionArea < 0)
    return "cell height, tile size and minimum region area must be positive";
  if (input.indices.size() % 3 != 0)
    return Format("{} indices do not make whole triangles", input.indices.size());
  // The index count is known to divide by three here, so 9 indices need exactly 3 areas, or none
  // at all.
  if (!input.areas.empty() && input.areas.size() != input.TriangleCount())
    return Format("{} areas for {} triangles", input.areas.size(), input.TriangleCount());
  for (size_t i = 0; i < input.vertices.size(); ++i)
    if (!Finite(input.vertices[i])) return Format("vertex {} is not a finite number", i);
  // Indices count from zero: with 4 vertices, 3 is the last valid index and 4 is refused.
  for (size_t i = 0; i < input.indices.size(); ++i)
    if (input.indices[i] >= input.vertices.size())
      return Format("index {} names vertex {} of {}", i, input.indices[i], input.vertices.size());
  for (size_t i = 0; i < input.areas.size(); ++i)
    if (input.areas[i] >= kNavAreaCount) return Format("triangle {} has area {}", i, int(input.areas[i]));
  return {};
}

}  // namespace engine
