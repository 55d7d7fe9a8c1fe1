#pragma once
// World-space line lists drawn over the frame in the debug view: colliders' and triggers' boxes and
// the navigation mesh's triangles. The window step fills them (physics and navigation know the
// shapes); the renderer only draws what is here. Lines stay until Clear.
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct DebugVertex {
  Vec3 position;
  Color color;
};

class DebugLines {
 public:
  void AddLine(Vec3 a, Vec3 b, Color color);
  // A box by centre, full size and rotation: its twelve edges.
  void AddBox(Vec3 center, Vec3 size, Quat rotation, Color color);
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color color);
  // Triangles given as a vertex list and index triples (a navigation mesh's polygons).
  void AddTriangles(const std::vector<Vec3>& vertices, const std::vector<unsigned>& indices, Color color);
  void Clear() { vertices_.clear(); }

  // Two vertices a line.
  const std::vector<DebugVertex>& vertices() const { return vertices_; }
  size_t LineCount() const { return vertices_.size() / 2; }

 private:
  std::vector<DebugVertex> vertices_;
};

}  // namespace engine
