#pragma once
// Level geometry cut along a grid of vertical planes into chunks of one material each. A level has
// dozens of lamps but a draw takes only a few, so each chunk gets the lamps nearest to it; the cuts
// go through the triangles (a 60 m wall is one quad), at the same points on both sides of every
// shared edge so no crack opens between pieces.
#include <string>
#include <vector>

#include "engine/render/procedural/mesh_data.h"
#include "engine/scene/level_geometry.h"

namespace engine {

struct LevelChunk {
  std::string material;
  int cellX = 0, cellZ = 0;  // grid cell of size chunkSize
  MeshData mesh;
  BoundingBox bounds;
};

std::vector<LevelChunk> ChunkLevelGeometry(const LevelGeometry& level, float chunkSize);

}  // namespace engine
