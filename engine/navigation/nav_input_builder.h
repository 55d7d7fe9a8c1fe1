#pragma once
// Builds navigation input from quads and boxes: for level geometry given as a grid, for tests and benchmarks.
#include "engine/navigation/nav_build_input.h"

namespace engine {

class NavInputBuilder {
 public:
  // a, b, c, d go counter-clockwise seen from the side the quad faces.
  void AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, NavArea area = kNavAreaWalkable);
  // An upward-facing floor rectangle at height y.
  void AddFloor(float minX, float minZ, float maxX, float maxZ, float y = 0, NavArea area = kNavAreaWalkable);
  // A solid box with all six faces outward.
  void AddBox(Vec3 min, Vec3 max, NavArea area = kNavAreaWalkable);
  // The same turned by rotation about its centre; its top face (+y before turning) gets topArea.
  void AddBox(Vec3 center, Vec3 size, Quat rotation, NavArea area, NavArea topArea);

  NavBuildInput& Input() { return input_; }
  const NavBuildInput& Input() const { return input_; }

 private:
  NavBuildInput input_;
};

}  // namespace engine
