/*
 * Keeps mesh data by name in one map, each entry with a version number. Get and Version both go
 * through Find, which builds a primitive the first time either asks for it; any other mesh is
 * there only after Register. Register refuses primitive names, so a built primitive is never
 * overwritten.
 */
#include "engine/render/procedural/procedural_meshes.h"

#include <map>
#include <memory>

#include "engine/base/log.h"
#include "engine/render/mesh_library.h"

namespace engine {

namespace {
struct Stored {
  std::unique_ptr<MeshData> data;
  uint64_t version = 0;
};

std::map<std::string, Stored, std::less<>>& Store() {
  static std::map<std::string, Stored, std::less<>> store;
  return store;
}

// Counts from 1, leaving 0 for unknown names. The counter is shared and never restarts, so a name
// cleared and registered again gets a number it has not had before.
uint64_t NextVersion() {
  static uint64_t v = 0;
  return ++v;
}

MeshData BuildPrimitive(std::string_view name) {
  if (name == "Box") return BuildBox();
  if (name == "Plane") return BuildPlane();
  if (name == "Sphere") return BuildSphere();
  if (name == "Capsule") return BuildCapsule();
  if (name == "Cylinder") return BuildCylinder();
  // Any name not listed above ends here; Find lets through only names that Meshes calls
  // primitives.
  return BuildQuad();
}

Stored* Find(std::string_view name) {
  auto& store = Store();
  auto it = store.find(name);
  if (it != store.end()) return &it->second;
  if (!Meshes::IsPrimitive(name)) return nullptr;
  Stored s{std::make_unique<MeshData>(BuildPrimitive(name)), NextVersion()};
  return &store.emplace(std::string(name), std::move(s)).first->second;
}
}  // namespace

const MeshData* ProceduralMeshes::Get(std::string_view name) {
  Stored* s = Find(name);
  return s ? s->data.get() : nullptr;
}

bool ProceduralMeshes::Register(std::string name, MeshData data) {
  if (Meshes::IsPrimitive(name)) {
    Log::Error("Mesh '{}' is a primitive and cannot be replaced", name);
    return false;
  }
  // The bounds and the name must be used here, before the next statement moves both away.
  Meshes::Register(name, data.Bounds());
  Store()[std::move(name)] = {std::make_unique<MeshData>(std::move(data)), NextVersion()};
  return true;
}

uint64_t ProceduralMeshes::Version(std::string_view name) {
  Stored* s = Find(name);
  return s ? s->version : 0;
}

void ProceduralMeshes::ClearRegistered() {
  std::erase_if(Store(), [](const auto& kv) { return !Meshes::IsPrimitive(kv.first); });
}

}  // namespace engine
