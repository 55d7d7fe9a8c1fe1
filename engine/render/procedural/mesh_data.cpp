/*
 * Grows and measures indexed meshes. The three vertex arrays advance together, so one index
 * addresses a position, its normal and its texture coordinate.
 */
#include "engine/render/procedural/mesh_data.h"

namespace engine {

BoundingBox MeshData::Bounds() const {
  if (positions.empty()) return {};
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  Vec3 lo = positions[0], hi = positions[0];
  for (const Vec3& p : positions) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  return BoundingBox::FromMinMax(lo, hi);
}

uint32_t MeshData::AddVertex(Vec3 p, Vec3 n, Vec2 uv) {
  positions.push_back(p);
  normals.push_back(n);
  uvs.push_back(uv);
  return static_cast<uint32_t>(positions.size() - 1);
}

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void MeshData::Append(const MeshData& o) {
  // Taken before the insert: appended to a 4-vertex mesh, index 2 must become 6.
  auto base = static_cast<uint32_t>(positions.size());
  positions.insert(positions.end(), o.positions.begin(), o.positions.end());
  normals.insert(normals.end(), o.normals.begin(), o.normals.end());
  uvs.insert(uvs.end(), o.uvs.begin(), o.uvs.end());
  for (uint32_t i : o.indices) indices.push_back(base + i);
}

}  // namespace engine
