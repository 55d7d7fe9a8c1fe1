#include "engine/navigation/nav_input_builder.h"

namespace engine {

void NavInputBuilder::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, NavArea area) {
  uint32_t base = uint32_t(input_.vertices.size());
  input_.vertices.insert(input_.vertices.end(), {a, b, c, d});
  input_.indices.insert(input_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  // Keep the area list empty while everything is default walkable, as the input allows. The
  // first other area fills it in for the triangles before (none, when this quad is the first).
  if (area == kNavAreaWalkable && input_.areas.empty()) return;
  input_.areas.resize(input_.TriangleCount() - 2, kNavAreaWalkable);
  input_.areas.insert(input_.areas.end(), {area, area});
}

void NavInputBuilder::AddFloor(float minX, float minZ, float maxX, float maxZ, float y, NavArea area) {
  // Counter-clockwise seen from above (+y) with x right and z towards the viewer.
  AddQuad({minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ}, area);
}

void NavInputBuilder::AddBox(Vec3 lo, Vec3 hi, NavArea area) {
  AddBox((lo + hi) * 0.5f, hi - lo, Quat::Identity(), area, area);
}

void NavInputBuilder::AddBox(Vec3 center, Vec3 size, Quat rotation, NavArea area, NavArea topArea) {
  Vec3 h = size * 0.5f;
  Vec3 p[8];
  const Vec3 local[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
                         {-h.x, h.y, -h.z},  {h.x, h.y, -h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  // A rotation keeps the winding, so every face still turns outward.
  for (int i = 0; i < 8; ++i) p[i] = center + rotation * local[i];
  AddQuad(p[4], p[7], p[6], p[5], topArea);  // top
  AddQuad(p[0], p[1], p[2], p[3], area);     // bottom
  AddQuad(p[0], p[4], p[5], p[1], area);     // -z
  AddQuad(p[2], p[6], p[7], p[3], area);     // +z
  AddQuad(p[3], p[7], p[4], p[0], area);     // -x
  AddQuad(p[1], p[5], p[6], p[2], area);     // +x
}

}  // namespace engine
