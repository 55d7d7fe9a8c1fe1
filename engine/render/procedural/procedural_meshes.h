#pragma once
// Vertex data by mesh name: the primitives that Meshes names, built on first use, and meshes that
// other code makes (monsters, props) and registers here. Registering also gives Meshes the bounds,
// so culling and the drawn shape agree.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/procedural/mesh_data.h"

namespace engine {

class ProceduralMeshes {
 public:
  // Null for an unknown name. The pointer stays valid until that name is registered again or cleared.
  static const MeshData* Get(std::string_view name);
  // Replaces any earlier mesh of that name; a primitive's name is refused (false).
  static bool Register(std::string name, MeshData data);
  // Changes whenever the name's data does, so a GPU copy knows when to upload again; 0 when unknown.
  static uint64_t Version(std::string_view name);
  static void ClearRegistered();  // the primitives stay
};

}  // namespace engine
