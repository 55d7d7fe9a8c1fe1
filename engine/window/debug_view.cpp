/*
 * Turns colliders and the navigation mesh into plain coloured line segments. FillDebugView empties
 * the list, passes each enabled physics body to AddColliderLines and adds the walkable mesh last.
 * Round shapes are all built from AddArc, which takes two world directions as its plane, so
 * rotation is applied before it is called.
 */
#include "engine/window/debug_view.h"

#include <algorithm>
#include <cmath>

#include "DetourNavMesh.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {

constexpr int kCircleSegments = 24;
// The walkable mesh floats this far over the floor it was baked from, so the floor does not hide it.
constexpr float kWalkableLift = 0.06f;

Vec3 Abs(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
float Axis(Vec3 v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }
Vec3 Unit(int a) { return a == 0 ? Vec3{1, 0, 0} : a == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1}; }

// A circle of radius r around centre in the plane of axes u and v (world directions); from
// fraction `from` to `to` of a full turn.
void AddArc(DebugLines& lines, Vec3 centre, Vec3 u, Vec3 v, float r, float from, float to, Color color) {
  // The segment count follows the share of a turn: a full circle gets 24, a half circle 12, and a
  // tiny arc still gets 2.
  int steps = std::max(2, static_cast<int>(std::ceil(kCircleSegments * (to - from))));
  auto at = [&](int i) {
    float a = 2 * kPi * (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
    return centre + u * (std::cos(a) * r) + v * (std::sin(a) * r);
  };
  for (int i = 0; i < steps; ++i) lines.AddLine(at(i), at(i + 1), color);
}

// Here cylinder is the length of the straight part alone, without the caps. The result is a ring
// at each end of it and two upright outlines at right angles to each other.
void AddCapsule(DebugLines& lines, Vec3 centre, Quat rotation, float r, float cylinder, int axis, Color color) {
  // The remainder picks the other two axes in turn: for axis 1 (y), u comes from z and v from x.
  Vec3 up = rotation * Unit(axis), u = rotation * Unit((axis + 1) % 3), v = rotation * Unit((axis + 2) % 3);
  Vec3 top = centre + up * (cylinder * 0.5f), bottom = centre - up * (cylinder * 0.5f);
  AddArc(lines, top, u, v, r, 0, 1, color);
  AddArc(lines, bottom, u, v, r, 0, 1, color);
  for (Vec3 side : {u, v}) {
    lines.AddLine(top + side * r, bottom + side * r, color);
    lines.AddLine(top - side * r, bottom - side * r, color);
    // The arc starts at side, passes through up and ends at the opposite side; the second half of
    // the turn dips below instead.
    AddArc(lines, top, side, up, r, 0, 0.5f, color);      // the upper cap
    AddArc(lines, bottom, side, up, r, 0.5f, 1, color);   // the lower one
  }
}

void AddWalkableMesh(DebugLines& lines) {
  const dtNavMesh* mesh = Navigation::Get().Mesh().DetourMesh();
  if (!mesh) return;
  for (int t = 0; t < mesh->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh->getTile(t);
    // The tile array has room for the maximum count, and unused slots have no header.
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // Off-mesh connections are links between two points, with no surface to outline.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      auto vert = [&](int i) {
        // Vertices lie in one flat array, three floats each, so index 4 starts at float 12.
        const float* f = &tile->verts[poly.verts[i] * 3];
        return Vec3{f[0], f[1] + kWalkableLift, f[2]};
      };
      for (int i = 0; i < poly.vertCount; ++i) lines.AddLine(vert(i), vert((i + 1) % poly.vertCount), kDebugWalkableColor);
    }
  }
}

bool IsPlayersCapsule(const Collider& c) {
  return dynamic_cast<const CharacterController*>(&c) && c.gameObject()->CompareTag("Player");
}

}  // namespace

void AddColliderLines(DebugLines& lines, const PhysicsCollider& c, Color color) {
  Vec3 s = Abs(c.Scale());
  Quat q = c.Rotation();
  Vec3 centre = c.Position() + q * Scale(c.Center(), s);
  switch (c.Shape()) {
    case ShapeType::Box: lines.AddBox(centre, Scale(Abs(c.Size()), s), q, color); break;
    case ShapeType::Sphere: {
      // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 with scale
      // (1, 2, 3) gives 1.5.
      float r = std::abs(c.Radius()) * std::max({s.x, s.y, s.z});
      for (int a = 0; a < 3; ++a) AddArc(lines, centre, q * Unit((a + 1) % 3), q * Unit((a + 2) % 3), r, 0, 1, color);
      break;
    }
    case ShapeType::Capsule: {
      int a = std::clamp(c.Direction(), 0, 2);
      float r = std::abs(c.Radius()) * std::max(Axis(s, (a + 1) % 3), Axis(s, (a + 2) % 3));
      // The height includes both caps: height 2 with radius 0.5 leaves a straight part of 1. A
      // height below the diameter would go negative, so it stops at 0 and draws as a sphere.
      float cylinder = std::max(std::abs(c.Height()) * Axis(s, a) - 2 * r, 0.f);
      AddCapsule(lines, centre, q, r, cylinder, a, color);
      break;
    }
    case ShapeType::Mesh: {
      const TriangleMesh* mesh = c.Mesh();
      if (!mesh) break;
      const auto& v = mesh->Vertices();
      const auto& idx = mesh->Indices();
      auto world = [&](uint32_t i) { return c.Position() + q * Scale(v[i], s); };
      // Testing i + 2 skips an incomplete last triple, and also holds for an empty list, where
      // size() - 2 would wrap around.
      for (size_t i = 0; i + 2 < idx.size(); i += 3) lines.AddTriangle(world(idx[i]), world(idx[i + 1]), world(idx[i + 2]), color);
      break;
    }
  }
}

void FillDebugView(DebugLines& lines) {
  lines.Clear();
  for (Collider* c : Physics::Get().Colliders()) {
    if (!c || !c->isActiveAndEnabled() || IsPlayersCapsule(*c)) continue;
    const PhysicsCollider* body = c->Body();
    // The physics body has its own enabled state, checked apart from the component's.
    if (!body || !body->IsEnabled()) continue;
    AddColliderLines(lines, *body, body->IsTrigger() ? kDebugTriggerColor : kDebugSolidColor);
  }
  AddWalkableMesh(lines);
}

}  // namespace engine
