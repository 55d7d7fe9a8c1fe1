/*
 * Builds boxes and rods as triangle meshes, gathering everything of one material into one mesh.
 * Each solid fetches its mesh through Part, appends positions, normals and texture coordinates in
 * step, then adds indices through Triangle. Indices count from the vertices already present, so
 * solids can share a mesh.
 */
#include "art/prop_builder.h"

#include <cmath>



using engine::GeometryMesh;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {
// Box-mapped texture coordinates: the two axes across the face's normal, in metres / 2.
Vec2 FaceUv(Vec3 p, Vec3 n) {
  // The largest normal component picks the plane, with ties going to y, then x. A normal of {0, 0,
  // -1} maps {1, 2, 0} to {0.5, 1}.
  float ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
  Vec2 uv = ay >= ax && ay >= az ? Vec2{p.x, p.z} : (ax >= az ? Vec2{p.z, p.y} : Vec2{p.x, p.y});
  return uv * 0.5f;
}
}  // namespace

GeometryMesh& PropBuilder::Part(const std::string& material) {
  // Creates an empty mesh on a material's first use; map references survive later insertions.
  GeometryMesh& m = parts_[material];
  m.material = material;
  return m;
}

void PropBuilder::Triangle(GeometryMesh& m, uint32_t a, uint32_t b, uint32_t c, Vec3 n) {
  // Only the sign of n's agreement matters, so callers may pass corners in either direction and n
  // need not be unit length.
  if (engine::Dot(engine::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]), n) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

void PropBuilder::Quad(GeometryMesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  auto base = static_cast<uint32_t>(m.vertices.size());
  for (Vec3 p : {a, b, c, d}) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(FaceUv(p, n));
  }
  Triangle(m, base, base + 1, base + 2, n);
  Triangle(m, base, base + 2, base + 3, n);
}

PropBuilder& PropBuilder::Block(const std::string& material, Vec3 lo, Vec3 hi) {
  return Block(material, (lo + hi) * 0.5f, hi - lo, Quat::Identity());
}

PropBuilder& PropBuilder::Block(const std::string& material, Vec3 centre, Vec3 size, Quat turn) {
  GeometryMesh& m = Part(material);
  Vec3 h = size * 0.5f;
  static const Vec3 kNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : kNormals) {
    // u must not be parallel to n, or the cross product would vanish. For size {2, 1, 4} and n =
    // {1, 0, 0}, c is {1, 0, 0}, hu {0, 0.5, 0} and hv {0, 0, 2}.
    Vec3 u = std::abs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    Vec3 v = engine::Cross(n, u);
    Vec3 c = engine::Scale(n, h), hu = engine::Scale(u, h), hv = engine::Scale(v, h);
    auto at = [&](Vec3 p) { return centre + turn * p; };
    Quad(m, at(c - hu - hv), at(c + hu - hv), at(c + hu + hv), at(c - hu + hv), turn * n);
  }
  return *this;
}

PropBuilder& PropBuilder::Rod(const std::string& material, Vec3 a, Vec3 b, float radius, int segments) {
  Vec3 axis = (b - a).Normalized();
  // Returning before Part leaves no empty mesh behind for a rod without direction or volume.
  if (axis.SqrLength() < 0.5f || segments < 3) return *this;
  // Two directions across the axis.
  Vec3 side = std::abs(axis.y) < 0.9f ? engine::Cross(axis, Vec3::Up()).Normalized() : Vec3{1, 0, 0};
  Vec3 up = engine::Cross(side, axis);
  GeometryMesh& m = Part(material);
  float length = (b - a).Length();
  auto base = static_cast<uint32_t>(m.vertices.size());
  // The seam's vertices are doubled so u can run on to the full circumference; 10 segments give 11
  // pairs.
  for (int s = 0; s <= segments; ++s) {
    float t = static_cast<float>(s) / static_cast<float>(segments) * 2.f * engine::kPi;
    Vec3 n = side * std::cos(t) + up * std::sin(t);
    float u = t * radius * 0.5f;
    for (int end = 0; end < 2; ++end) {
      m.vertices.push_back((end ? b : a) + n * radius);
      m.normals.push_back(n);
      m.uvs.push_back({u, end ? length * 0.5f : 0.f});
    }
  }
  for (int s = 0; s < segments; ++s) {
    auto i = base + static_cast<uint32_t>(s) * 2;
    // The neighbours' summed normals point out through the middle of the flat side.
    Vec3 n = m.normals[i] + m.normals[i + 2];
    Triangle(m, i, i + 2, i + 3, n);
    Triangle(m, i, i + 3, i + 1, n);
  }
  for (int end = 0; end < 2; ++end) {
    Vec3 centre = end ? b : a, n = end ? axis : -axis;
    // Caps need their own vertices because their normals run along the axis.
    auto c = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back(centre);
    m.normals.push_back(n);
    m.uvs.push_back({0, 0});
    for (int s = 0; s <= segments; ++s) {
      float t = static_cast<float>(s) / static_cast<float>(segments) * 2.f * engine::kPi;
      Vec3 r = (side * std::cos(t) + up * std::sin(t)) * radius;
      m.vertices.push_back(centre + r);
      m.normals.push_back(n);
      m.uvs.push_back({r.x * 0.5f, r.z * 0.5f});
    }
    // The repeated rim vertex spares a wrap-around: with 10 segments the last triangle uses c + 10
    // and c + 11.
    for (int s = 0; s < segments; ++s) Triangle(m, c, c + 1 + static_cast<uint32_t>(s), c + 2 + static_cast<uint32_t>(s), n);
  }
  return *this;
}

PropBuilder& PropBuilder::Add(const PropBuilder& other, Vec3 offset, Quat turn) {
  for (const auto& [material, src] : other.parts_) Part(material).AppendPlaced(src, offset, turn);
  return *this;
}

std::vector<GeometryMesh> PropBuilder::Parts() const {
  std::vector<GeometryMesh> out;
  // Copies come out in material-name order, leaving the builder usable.
  for (const auto& [_, m] : parts_) out.push_back(m);
  return out;
}


