/*
 * Checks that cutting a compiled level into square cells on the x/z plane keeps its surface
 * intact. The fixture compiles a small JSON level into a LevelGeometry, and each test passes that
 * to ChunkLevelGeometry with 6 m cells. The tests then compare the chunks with the source by
 * bounds, area per material, winding and texture coordinates. The last test damages the compiled
 * geometry first, to see that the rest still comes through.
 */
#include "engine/render/gl/level_chunks.h"

#include <gtest/gtest.h>

#include <map>

using namespace engine;

namespace {

// Half the cross product of two edges is a triangle's area. Stopping at t + 2 leaves out an
// incomplete last triple.
float Area(const MeshData& m) {
  float a = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vec3 p = m.positions[m.indices[t]], q = m.positions[m.indices[t + 1]], r = m.positions[m.indices[t + 2]];
    a += Cross(q - p, r - p).Length() * 0.5f;
  }
  return a;
}

class LevelChunksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A long corridor: its walls, floor and ceiling are single quads 36 m long.
    nlohmann::json j = {{"cell", 4},
                        {"height", 3},
                        {"map", {"###########", "#.........#", "###########"}},
                        {"boxes", {{{"center", {10, 0.5, 6}}, {"size", {1, 1, 1}}, {"rotation", {0, 30, 0}}, {"material", "wood"}}}}};
    // Nine open cells of 4 m make the 36 m, so with 6 m chunks a quad along the corridor has to be
    // cut into at least six pieces.
    std::vector<std::string> errors;
    ASSERT_TRUE(CompileLevelGeometry(j, level, errors));
  }
  LevelGeometry level;
};

TEST_F(LevelChunksTest, EveryChunkFitsItsCellAndTheSurfaceIsKept) {
  const float size = 6;
  std::vector<LevelChunk> chunks = ChunkLevelGeometry(level, size);
  ASSERT_GT(chunks.size(), level.meshes.size());
  std::map<std::string, float> area;
  for (const LevelChunk& c : chunks) {
    // A cell covers [cell * size, (cell + 1) * size], so cellX 1 runs from 6 to 12 m. The slack
    // allows for rounding at the cut points.
    EXPECT_GE(c.bounds.min().x, static_cast<float>(c.cellX) * size - 1e-3f);
    EXPECT_LE(c.bounds.max().x, static_cast<float>(c.cellX + 1) * size + 1e-3f);
    EXPECT_GE(c.bounds.min().z, static_cast<float>(c.cellZ) * size - 1e-3f);
    EXPECT_LE(c.bounds.max().z, static_cast<float>(c.cellZ + 1) * size + 1e-3f);
    // Chunks are summed by material, so the comparison below needs each material to come from a
    // single level mesh.
    area[c.material] += Area(c.mesh);
  }
  for (const GeometryMesh& gm : level.meshes) {
    MeshData whole;
    whole.positions = gm.vertices;
    whole.indices = gm.indices;
    EXPECT_NEAR(area[gm.material], Area(whole), Area(whole) * 1e-4f) << gm.material << ": no piece lost or doubled";
  }
}

TEST_F(LevelChunksTest, PiecesKeepTheirFacingAndTextureCoordinates) {
  for (const LevelChunk& c : ChunkLevelGeometry(level, 6)) {
    const MeshData& m = c.mesh;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      uint32_t a = m.indices[t], b = m.indices[t + 1], d = m.indices[t + 2];
      Vec3 face = Cross(m.positions[b] - m.positions[a], m.positions[d] - m.positions[a]);
      // Normals are stored apart from the index order, so a cut that reversed the winding would
      // show up here as a negative product.
      EXPECT_GT(Dot(face, m.normals[a]), 0.f);
    }
    // Level uvs are world metres / 2, so a cut point's uv follows from where it is.
    for (size_t i = 0; i < m.positions.size(); ++i) {
      const Vec3& n = m.normals[i];
      // Walls are skipped because their uvs don't follow x and z, and the wooden box because it is
      // turned by 30 degrees.
      if (c.material == "wood" || std::abs(n.y) < 0.5f) continue;
      EXPECT_NEAR(m.uvs[i].x, m.positions[i].x * 0.5f, 1e-3f);
      EXPECT_NEAR(m.uvs[i].y, m.positions[i].z * 0.5f, 1e-3f);
    }
  }
}

TEST_F(LevelChunksTest, BadIndicesDropTrianglesNotTheLevel) {
  // Three indices are added so the list still divides into triangles; only the first of them lies
  // beyond the vertices.
  level.meshes[0].indices.push_back(99999);
  level.meshes[0].indices.push_back(0);
  level.meshes[0].indices.push_back(1);
  EXPECT_FALSE(ChunkLevelGeometry(level, 6).empty());
}

}  // namespace
