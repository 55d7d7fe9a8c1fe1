#pragma once
// Meshes by name with their local bounds. The primitives are built in; level and model meshes are
// registered by whoever makes them. The window step builds the vertex data under the same names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/geometry.h"
#include "engine/scene/reflection.h"

namespace engine {

struct MeshTag {};
using MeshRef = AssetName<MeshTag>;

class Meshes {
 public:
  // "Box", "Plane", "Sphere", "Capsule", "Cylinder", "Quad"
  static const std::vector<std::string>& PrimitiveNames();
  static bool IsPrimitive(std::string_view name);
  static void Register(std::string name, BoundingBox localBounds);
  // Null for an unknown name. The pointer stays valid until the generation changes.
  static const BoundingBox* LocalBounds(std::string_view name);
  // Changes whenever a mesh is registered or the registered ones are cleared.
  static uint64_t Generation();
  static void ClearRegistered();  // the primitives stay
};

}  // namespace engine
