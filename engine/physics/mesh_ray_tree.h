#pragma once
// A four-wide bounding volume tree over a triangle mesh, for nearest-hit ray casts. Four children
// are tested at once and leaves hold up to four triangles, so a ray visits about a third of the
// nodes a binary tree makes it visit, each a contiguous block of memory.
#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/mesh_bvh.h"

namespace engine {

class MeshRayTree {
 public:
  static constexpr int kMaxTriangles = 1 << 29;  // what a leaf's slot can number
  void Build(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices);

  // Nearest triangle (either face) met by origin + t * delta, 0 <= t <= maxT; the hit is as MeshBvh's.
  bool Raycast(Vec3 origin, Vec3 delta, float maxT, MeshBvh::Hit& hit) const;

 private:
  // Child slots hold an inner node's index, a leaf (kLeaf, its first triangle, count - 1) or kEmpty.
  static constexpr uint32_t kLeaf = 0x80000000u;
  static constexpr uint32_t kEmpty = 0xffffffffu;
  static constexpr int kCountBits = 2;
  struct alignas(64) Node {
    float bounds[2][3][4];  // [min, max][axis][child]
    uint32_t child[4];
  };
  struct Triangle {
    Vec3 a, e1, e2;  // a corner and the edges from it to the other two
  };
  std::vector<Node> nodes_;
  std::vector<Triangle> triangles_;  // in leaf order
  std::vector<uint32_t> order_;      // leaf order to the mesh's triangle numbers
};

}  // namespace engine
