#include "engine/render/gl/level_chunks.h"

#include <cmath>
#include <map>
#include <utility>

namespace engine {

namespace {
struct V {
  Vec3 p, n;
  Vec2 uv;
};
using Polygon = std::vector<V>;

float Axis(const Vec3& p, int axis) { return axis == 0 ? p.x : p.z; }

bool Before(const Vec3& a, const Vec3& b) {
  return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
}

// The point where edge ab crosses the plane axis = at, worked out from the ordered ends so both
// triangles of a shared edge get the very same bits.
V CutEdge(V a, V b, int axis, float at) {
  if (Before(b.p, a.p)) std::swap(a, b);
  float da = Axis(a.p, axis), db = Axis(b.p, axis);
  float t = (at - da) / (db - da);
  V r{a.p + (b.p - a.p) * t, (a.n + (b.n - a.n) * t).Normalized(), a.uv + (b.uv - a.uv) * t};
  if (axis == 0) r.p.x = at; else r.p.z = at;
  return r;
}

// Keeps the part of the polygon on the side of axis = at given by keepAbove (the plane itself kept).
Polygon Clip(const Polygon& poly, int axis, float at, bool keepAbove) {
  Polygon out;
  auto inside = [&](const V& v) { return keepAbove ? Axis(v.p, axis) >= at : Axis(v.p, axis) <= at; };
  for (size_t i = 0; i < poly.size(); ++i) {
    const V& a = poly[i];
    const V& b = poly[(i + 1) % poly.size()];
    bool ia = inside(a), ib = inside(b);
    if (ia) out.push_back(a);
    if (ia != ib) out.push_back(CutEdge(a, b, axis, at));
  }
  return out;
}

float Area(const Polygon& poly) {
  Vec3 sum;
  for (size_t i = 1; i + 1 < poly.size(); ++i) sum += Cross(poly[i].p - poly[0].p, poly[i + 1].p - poly[0].p);
  return sum.Length() * 0.5f;
}

std::pair<int, int> CellRange(const Polygon& poly, int axis, float size) {
  float lo = Axis(poly[0].p, axis), hi = lo;
  for (const V& v : poly) {
    lo = std::min(lo, Axis(v.p, axis));
    hi = std::max(hi, Axis(v.p, axis));
  }
  return {static_cast<int>(std::floor(lo / size)), static_cast<int>(std::floor(hi / size))};
}
}  // namespace

std::vector<LevelChunk> ChunkLevelGeometry(const LevelGeometry& level, float size) {
  size = std::max(size, 0.5f);
  std::map<std::pair<std::string, std::pair<int, int>>, MeshData> pieces;
  for (const GeometryMesh& gm : level.meshes) {
    for (size_t t = 0; t + 2 < gm.indices.size(); t += 3) {
      Polygon tri;
      for (size_t k = 0; k < 3; ++k) {
        uint32_t i = gm.indices[t + k];
        if (i >= gm.vertices.size()) { tri.clear(); break; }
        tri.push_back({gm.vertices[i], i < gm.normals.size() ? gm.normals[i] : Vec3::Up(),
                       i < gm.uvs.size() ? gm.uvs[i] : Vec2{}});
      }
      if (tri.size() != 3) continue;  // a bad index drops the triangle, not the level
      auto [x0, x1] = CellRange(tri, 0, size);
      for (int cx = x0; cx <= x1; ++cx) {
        Polygon sx = Clip(Clip(tri, 0, static_cast<float>(cx) * size, true), 0, static_cast<float>(cx + 1) * size, false);
        if (sx.size() < 3) continue;
        auto [z0, z1] = CellRange(sx, 1, size);
        for (int cz = z0; cz <= z1; ++cz) {
          Polygon p = Clip(Clip(sx, 1, static_cast<float>(cz) * size, true), 1, static_cast<float>(cz + 1) * size, false);
          if (p.size() < 3 || Area(p) < 1e-6f) continue;
          MeshData& m = pieces[{gm.material, {cx, cz}}];
          auto base = static_cast<uint32_t>(m.VertexCount());
          for (const V& v : p) m.AddVertex(v.p, v.n, v.uv);
          // Cuts leave points in line along an edge; the fan's slivers between them are dropped.
          for (uint32_t k = 1; k + 1 < p.size(); ++k)
            if (Cross(p[k].p - p[0].p, p[k + 1].p - p[0].p).SqrLength() > 1e-12f) m.AddTriangle(base, base + k, base + k + 1);
        }
      }
    }
  }
  std::vector<LevelChunk> out;
  out.reserve(pieces.size());
  for (auto& [key, mesh] : pieces) {
    LevelChunk c;
    c.material = key.first;
    c.cellX = key.second.first;
    c.cellZ = key.second.second;
    c.bounds = mesh.Bounds();
    c.mesh = std::move(mesh);
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace engine
