// Level geometry from any JSON, and the triangle tree built over what it accepts.
#include <cmath>
#include <cstdint>

#include "engine/base/log.h"
#include "engine/files/json.h"
#include "engine/physics/mesh_tree.h"
#include "engine/scene/level_geometry.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<nlohmann::json> j = ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", &error);
  if (!j) return 0;
  // The scene file's own key, or the whole document as the geometry object.
  const nlohmann::json& g = j->is_object() && j->contains("geometry") ? (*j)["geometry"] : *j;
  LevelGeometry geometry;
  std::vector<std::string> errors;
  if (CompileLevelGeometry(g, geometry, errors)) {
    for (const GeometryMesh& m : geometry.meshes) {
      for (const Vec3& v : m.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) abort();
      MeshTree tree;
      tree.Build(m.vertices, m.indices);
      MeshTree::Hit hit;
      tree.Raycast({0, 1, 0}, {10, 0, 10}, 1, hit);
      tree.SphereCast({0, 1, 0}, {10, 0, 10}, 0.3f, 1, hit);
    }
  }
  Log::ClearCapture();
  return 0;
}
