#pragma once
// A four-wide bounding volume tree over a triangle mesh, for nearest-hit ray and sphere casts. Four
// children are tested at once and leaves hold up to four triangles, so a cast visits about a third
// of the nodes a binary tree makes it visit, each a contiguous block of memory. Bullet's own tree
// walks every node along a ray even after a hit; this one stops at the nearest triangle.
#include <cstdint>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class MeshTree {
 public:
  static constexpr int kMaxTriangles = 1 << 29;  // what a leaf's slot can number
  void Build(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices);

  struct Hit {
    float t = 0;        // along the cast, as a fraction of delta
    int triangle = -1;
    Vec3 point;         // rays: barycentric weights of vertices 1 and 2 in x and y; spheres: the contact
    Vec3 normal;        // unit, facing the cast's start
  };
  // Nearest triangle (either face) met by origin + t * delta, 0 <= t <= maxT.
  bool Raycast(Vec3 origin, Vec3 delta, float maxT, Hit& hit) const;
  // Nearest triangle a sphere moving by t * delta touches; triangles it starts in are skipped.
  bool SphereCast(Vec3 origin, Vec3 delta, float radius, float maxT, Hit& hit) const;
  // Whether some triangle comes nearer to centre than radius; stops at the first one found.
  bool TouchesSphere(Vec3 centre, float radius) const;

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
  struct Corners {
    Vec3 p[3];  // as the mesh gives them, for the sphere test
  };
  // Visits leaves nearest first along the cast through boxes grown by `grow`; test(slot, best)
  // shortens best when it hits.
  template <typename TestTriangle>
  bool Walk(Vec3 origin, Vec3 delta, float grow, float maxT, TestTriangle&& test) const;

  std::vector<Node> nodes_;
  std::vector<Triangle> triangles_;  // in leaf order
  std::vector<Corners> corners_;     // in leaf order
  std::vector<uint32_t> order_;      // leaf order to the mesh's triangle numbers
};

}  // namespace engine
