#pragma once
// A bounding volume tree over a triangle mesh for nearest-hit ray and sphere casts. Bullet's own tree
// walks every node along a ray even after a hit; this one stops at the nearest triangle.
#include <cstdint>
#include <vector>

#include "engine/base/math.h"

namespace engine {

class MeshBvh {
 public:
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

 private:
  struct Node {
    Vec3 min, max;
    uint32_t first = 0;  // leaf: first place in tree order; inner: left child (the right one follows)
    uint32_t count = 0;  // triangles in a leaf, 0 for inner nodes
  };
  uint32_t Split(uint32_t first, uint32_t count, std::vector<Vec3>& centres);
  template <typename TestTriangle>
  bool Walk(Vec3 origin, Vec3 delta, float grow, float maxT, TestTriangle&& test) const;

  struct Corners {
    Vec3 p[3];
  };
  const std::vector<Vec3>* vertices_ = nullptr;  // while building
  const std::vector<uint32_t>* indices_ = nullptr;
  std::vector<Node> nodes_;
  std::vector<uint32_t> order_;  // tree order to the mesh's triangle numbers
  std::vector<Corners> corners_;
};

}  // namespace engine
