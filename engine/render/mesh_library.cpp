#include "engine/render/mesh_library.h"

#include <algorithm>
#include <map>

namespace engine {

namespace {
std::map<std::string, BoundingBox, std::less<>>& Registered() {
  static std::map<std::string, BoundingBox, std::less<>> meshes;
  return meshes;
}
uint64_t generation = 1;

// Sizes as the engine the scenes were authored for makes them: a unit box, a 10 x 10 floor plane,
// a unit sphere, capsule and cylinder 2 tall, a unit quad facing -z.
const std::map<std::string, BoundingBox, std::less<>>& Primitives() {
  static const std::map<std::string, BoundingBox, std::less<>> p = {
      {"Box", {{}, {0.5f, 0.5f, 0.5f}}},    {"Plane", {{}, {5.f, 0.f, 5.f}}},
      {"Sphere", {{}, {0.5f, 0.5f, 0.5f}}}, {"Capsule", {{}, {0.5f, 1.f, 0.5f}}},
      {"Cylinder", {{}, {0.5f, 1.f, 0.5f}}}, {"Quad", {{}, {0.5f, 0.5f, 0.f}}},
  };
  return p;
}
}  // namespace

const std::vector<std::string>& Meshes::PrimitiveNames() {
  static const std::vector<std::string> names = {"Box", "Plane", "Sphere", "Capsule", "Cylinder", "Quad"};
  return names;
}

bool Meshes::IsPrimitive(std::string_view name) { return Primitives().count(name) > 0; }

void Meshes::Register(std::string name, BoundingBox localBounds) {
  Registered()[std::move(name)] = localBounds;
  ++generation;
}

uint64_t Meshes::Generation() { return generation; }

const BoundingBox* Meshes::LocalBounds(std::string_view name) {
  auto& p = Primitives();
  if (auto it = p.find(name); it != p.end()) return &it->second;
  auto& r = Registered();
  if (auto it = r.find(name); it != r.end()) return &it->second;
  return nullptr;
}

void Meshes::ClearRegistered() {
  Registered().clear();
  ++generation;
}

}  // namespace engine
