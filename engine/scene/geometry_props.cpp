/*
 * Holds the named props in one process-wide map that level compiling looks them up in. Define
 * checks a prop completely before storing it, so a refused one leaves the earlier prop of that
 * name in place.
 */
#include "engine/scene/geometry_props.h"

#include <map>

#include "engine/base/log.h"

namespace engine {

namespace {
std::map<std::string, GeometryProp, std::less<>>& Store() {
  static std::map<std::string, GeometryProp, std::less<>> store;
  return store;
}
}  // namespace

bool GeometryProps::Define(std::string name, std::vector<GeometryMesh> parts) {
  if (name.empty()) {
    Log::Error("A level prop needs a name");
    return false;
  }
  GeometryProp prop;
  bool any = false;
  for (const GeometryMesh& m : parts) {
    size_t n = m.vertices.size();
    bool indicesFit = m.indices.size() % 3 == 0;
    for (uint32_t i : m.indices) indicesFit = indicesFit && i < n;
    if (!indicesFit || m.normals.size() != n || m.uvs.size() != n) {
      Log::Error("Level prop '{}': its '{}' part has indices, normals or texture coordinates that do not match its vertices",
                 name, m.material);
      return false;
    }
    for (const Vec3& v : m.vertices) {
      // The first vertex starts the box, so a prop spanning x from 2 to 3 gets a minimum of 2, not
      // 0.
      if (!any) prop.boundsMin = prop.boundsMax = v;
      prop.boundsMin = {std::min(prop.boundsMin.x, v.x), std::min(prop.boundsMin.y, v.y), std::min(prop.boundsMin.z, v.z)};
      prop.boundsMax = {std::max(prop.boundsMax.x, v.x), std::max(prop.boundsMax.y, v.y), std::max(prop.boundsMax.z, v.z)};
      any = true;
    }
  }
  if (!any || std::none_of(parts.begin(), parts.end(), [](const GeometryMesh& m) { return !m.indices.empty(); })) {
    Log::Error("Level prop '{}' has no triangles", name);
    return false;
  }
  // One counter serves all props, so a redefinition gets a number not used before, which changes
  // the content hash of levels compiled with it.
  static uint64_t versions = 0;
  prop.parts = std::move(parts);
  prop.version = ++versions;
  Store()[std::move(name)] = std::move(prop);
  return true;
}

// Points into the store: adding other props leaves it valid, but defining this one again
// overwrites what it points to.
const GeometryProp* GeometryProps::Find(std::string_view name) {
  auto it = Store().find(name);
  return it == Store().end() ? nullptr : &it->second;
}

std::vector<std::string> GeometryProps::Names() {
  std::vector<std::string> out;
  for (const auto& [name, _] : Store()) out.push_back(name);
  return out;
}

}  // namespace engine
