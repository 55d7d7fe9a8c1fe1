/*
 * Breaks boxes and triangles into coloured vertex pairs, with each shape going through AddLine so
 * the list keeps an even count.
 */
#include "engine/render/gl/debug_lines.h"

namespace engine {

void DebugLines::AddLine(Vec3 a, Vec3 b, Color color) {
  vertices_.push_back({a, color});
  vertices_.push_back({b, color});
}

void DebugLines::AddBox(Vec3 center, Vec3 size, Quat rotation, Color color) {
  Vec3 h = size * 0.5f;
  Vec3 corner[8];
  // Bits 0, 1 and 2 of i pick the positive side on x, y and z, so corner 5 is (+x, -y, +z).
  for (int i = 0; i < 8; ++i)
    corner[i] = center + rotation * Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
  // Corners differing in one bit share an edge.
  for (int i = 0; i < 8; ++i)
    for (int bit = 1; bit < 8; bit <<= 1)
      if (!(i & bit)) AddLine(corner[i], corner[i | bit], color);
}

void DebugLines::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
  AddLine(a, b, color);
  AddLine(b, c, color);
  AddLine(c, a, color);
}

void DebugLines::AddTriangles(const std::vector<Vec3>& v, const std::vector<unsigned>& idx, Color color) {
  // Adding 2 to i drops an incomplete last triple, and avoids the unsigned wrap that size() - 2
  // would have on a short list.
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;  // a bad index draws nothing
    AddTriangle(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], color);
  }
}

}  // namespace engine
