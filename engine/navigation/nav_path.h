#pragma once
// A walk across the navigation mesh: its corners and whether it reaches where it was asked to go.
#include <span>
#include <vector>

#include "engine/base/math.h"

namespace engine {

enum class NavPathStatus {
  Complete,  // reaches the destination
  Partial,   // ends at the reachable point nearest the destination
  Invalid,   // no path at all
};
// "PathComplete", "PathPartial", "PathInvalid", as the game's logs spell them.
const char* NavPathStatusName(NavPathStatus status);

// Sum of the straight legs between consecutive points.
float PolylineLength(std::span<const Vec3> points);

struct NavPath {
  std::vector<Vec3> corners;  // first is the start, last the end, both on the mesh
  NavPathStatus status = NavPathStatus::Invalid;

  float Length() const { return PolylineLength(corners); }
};

}  // namespace engine
