#pragma once
// Static level geometry written compactly in a scene file: a grid of characters with a legend,
// plus free boxes. It compiles to boxes, a triangle mesh per material, and marker points.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/math.h"

namespace engine {

struct GeometryBox {
  Vec3 center, size;
  Quat rotation;
  std::string material;
  std::string surface;  // "wall", "floor", "ceiling", "box", "prop" (a prop's box, for the walkable mesh only)
};

// Triangles of one material, in world space, with texture coordinates in metres / 2.
struct GeometryMesh {
  std::string material;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;

  // Adds part's triangles turned by turn, then moved by offset (its material is not looked at).
  void AppendPlaced(const GeometryMesh& part, Vec3 offset, Quat turn);
};

struct LevelGeometry {
  float cell = 4, height = 3;
  Vec3 origin;
  std::vector<GeometryBox> boxes;
  std::vector<GeometryMesh> meshes;              // one per material
  std::map<char, std::vector<Vec3>> markers;     // floor-level cell centres of marker characters
  uint64_t contentHash = 0;                      // changes whenever the geometry does
  int wallLayer = -1;                            // the physics layer of upright faces; -1: all on Default

  // The centre of the first cell holding c, at floor level.
  bool Marker(char c, Vec3& out) const;
  // World-space centre of a grid cell at floor level.
  Vec3 CellCenter(int column, int row) const;
  size_t TriangleCount() const;
};

// The materials a grid and its boxes get where the scene file names none. The game sets its own
// when the program starts; until then they are the library's "Default".
struct GeometryMaterials {
  std::string wall = "Default", floor = "Default", ceiling = "Default", box = "Default";
};
void SetDefaultGeometryMaterials(GeometryMaterials materials);
const GeometryMaterials& DefaultGeometryMaterials();

// Reads the "geometry" object of a scene file. Errors name the place inside it.
bool CompileLevelGeometry(const nlohmann::json& j, LevelGeometry& out, std::vector<std::string>& errors);

}  // namespace engine
