#pragma once
// Triangle meshes on the processor side: positions, unit normals, texture coordinates. Triangles are
// wound so that Cross(b - a, c - a) points along the outward normal, as level geometry does; in this
// left-handed world that is clockwise seen from outside, which the renderer takes as the front.
#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/geometry.h"

namespace engine {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<uint32_t> indices;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  BoundingBox Bounds() const;
  uint32_t AddVertex(Vec3 p, Vec3 n, Vec2 uv);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  // Appends another mesh's vertices and triangles.
  void Append(const MeshData& other);
};

// The primitives, sized as Meshes::LocalBounds says: a unit box, a 10 x 10 plane facing up, a sphere of
// diameter 1, a capsule and a cylinder 2 tall and 1 across (along y), a unit quad facing -z.
MeshData BuildBox();
MeshData BuildPlane();
MeshData BuildSphere(int segments = 24, int rings = 16);
MeshData BuildCapsule(int segments = 24, int capRings = 8);
MeshData BuildCylinder(int segments = 24);
MeshData BuildQuad();

}  // namespace engine
