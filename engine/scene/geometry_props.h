#pragma once
// Furniture and fittings that a level's geometry places by name (its "props" list). The game defines
// their shapes; a placement adds the parts' triangles to the level's meshes, so they are drawn and
// solid like the walls, and the prop's box to what the walkable mesh is baked from.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/level_geometry.h"

namespace engine {

struct GeometryProp {
  std::vector<GeometryMesh> parts;  // one per material, in metres: standing on y = 0, facing -z
  Vec3 boundsMin, boundsMax;        // around every part's vertices
  uint64_t version = 0;             // changes whenever the prop is defined again
};

class GeometryProps {
 public:
  // Replaces any earlier prop of that name. Refused (false, logged) for an empty name, no triangles,
  // or a part whose indices, normals or texture coordinates do not match its vertices.
  static bool Define(std::string name, std::vector<GeometryMesh> parts);
  static const GeometryProp* Find(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace engine
