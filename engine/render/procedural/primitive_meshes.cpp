// Vertex data of the built-in primitives.
#include <cmath>

#include "engine/render/procedural/mesh_data.h"

namespace engine {

namespace {
// A flat rectangle around centre c spanned by half axes u and v; its normal is Cross(u, v).
void AddFace(MeshData& m, Vec3 c, Vec3 u, Vec3 v) {
  Vec3 n = Cross(u, v).Normalized();
  uint32_t a = m.AddVertex(c - u - v, n, {0, 0});
  uint32_t b = m.AddVertex(c + u - v, n, {1, 0});
  uint32_t d = m.AddVertex(c + u + v, n, {1, 1});
  uint32_t e = m.AddVertex(c - u + v, n, {0, 1});
  m.AddTriangle(a, b, d);
  m.AddTriangle(a, d, e);
}

// A ring-by-ring surface of revolution around y: profile(t) gives (radius, height, normal radial part,
// normal y part) for t from 0 (bottom) to 1 (top). v runs up the profile.
template <typename Profile>
void AddLathe(MeshData& m, int segments, int steps, Profile profile) {
  auto base = static_cast<uint32_t>(m.positions.size());
  for (int i = 0; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    Vec4 p = profile(t);
    for (int s = 0; s <= segments; ++s) {
      float a = static_cast<float>(s) / static_cast<float>(segments) * 2.f * kPi;
      float cx = std::cos(a), sz = -std::sin(a);
      m.AddVertex({p.x * cx, p.y, p.x * sz}, Vec3{p.z * cx, p.w, p.z * sz}.Normalized(),
                  {static_cast<float>(s) / static_cast<float>(segments), t});
    }
  }
  auto row = static_cast<uint32_t>(segments + 1);
  for (int i = 0; i < steps; ++i)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = base + static_cast<uint32_t>(i) * row + static_cast<uint32_t>(s), b = a + 1, c = a + row, d = c + 1;
      m.AddTriangle(a, b, d);
      m.AddTriangle(a, d, c);
    }
}

// A flat disc at height y facing up (or down).
void AddDisc(MeshData& m, float y, float radius, int segments, bool up) {
  Vec3 n{0, up ? 1.f : -1.f, 0};
  uint32_t centre = m.AddVertex({0, y, 0}, n, {0.5f, 0.5f});
  auto first = static_cast<uint32_t>(m.positions.size());
  for (int s = 0; s <= segments; ++s) {
    float a = static_cast<float>(s) / static_cast<float>(segments) * 2.f * kPi;
    m.AddVertex({radius * std::cos(a), y, -radius * std::sin(a)}, n,
                {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int s = 0; s < segments; ++s) {
    uint32_t a = first + static_cast<uint32_t>(s), b = a + 1;
    if (up) m.AddTriangle(centre, a, b);
    else m.AddTriangle(centre, b, a);
  }
}
}  // namespace

MeshData BuildBox() {
  MeshData m;
  const float h = 0.5f;
  AddFace(m, {h, 0, 0}, {0, 0, -h}, {0, h, 0});
  AddFace(m, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
  AddFace(m, {0, h, 0}, {h, 0, 0}, {0, 0, -h});
  AddFace(m, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
  AddFace(m, {0, 0, h}, {h, 0, 0}, {0, h, 0});
  AddFace(m, {0, 0, -h}, {-h, 0, 0}, {0, h, 0});
  return m;
}

MeshData BuildPlane() {
  // Ten quads a side, as lights are picked per object and a finer grid shades more evenly.
  MeshData m;
  const int n = 10;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i)
      m.AddVertex({5.f - static_cast<float>(i), 0, 5.f - static_cast<float>(j)}, {0, 1, 0},
                  {static_cast<float>(i) / n, static_cast<float>(j) / n});
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      auto a = static_cast<uint32_t>(j * (n + 1) + i), b = a + 1, c = a + n + 1, d = c + 1;
      m.AddTriangle(a, c, d);
      m.AddTriangle(a, d, b);
    }
  return m;
}

MeshData BuildSphere(int segments, int rings) {
  MeshData m;
  AddLathe(m, segments, rings, [](float t) {
    float phi = (t - 0.5f) * kPi;
    return Vec4{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
  });
  return m;
}

MeshData BuildCapsule(int segments, int capRings) {
  // Hemispheres of radius 0.5 on a cylinder 1 tall: 2 in all. The profile spends a third of t on each part.
  MeshData m;
  AddLathe(m, segments, capRings * 2 + 1, [capRings](float t) {
    float steps = static_cast<float>(capRings * 2 + 1);
    float i = std::round(t * steps);
    float cap = static_cast<float>(capRings);
    if (i <= cap) {
      float phi = (i / cap - 1.f) * kPi * 0.5f;
      return Vec4{0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
    }
    float phi = (i - cap - 1.f) / cap * kPi * 0.5f;
    return Vec4{0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
  });
  return m;
}

MeshData BuildCylinder(int segments) {
  MeshData m;
  AddLathe(m, segments, 1, [](float t) { return Vec4{0.5f, t * 2.f - 1.f, 1.f, 0.f}; });
  AddDisc(m, 1.f, 0.5f, segments, true);
  AddDisc(m, -1.f, 0.5f, segments, false);
  return m;
}

MeshData BuildQuad() {
  // Seen from -z, u runs along +x (to the right) and v up, so a picture on it reads the right way round.
  MeshData m;
  Vec3 n{0, 0, -1};
  uint32_t a = m.AddVertex({-0.5f, -0.5f, 0}, n, {0, 0}), b = m.AddVertex({0.5f, -0.5f, 0}, n, {1, 0});
  uint32_t c = m.AddVertex({0.5f, 0.5f, 0}, n, {1, 1}), d = m.AddVertex({-0.5f, 0.5f, 0}, n, {0, 1});
  m.AddTriangle(a, c, b);
  m.AddTriangle(a, d, c);
  return m;
}

}  // namespace engine
