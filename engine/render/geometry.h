#pragma once
// Boxes, rays and planes for culling and picking, and the frustum-against-box test.
#include <array>

#include "engine/base/math.h"

namespace engine {

// An axis-aligned box by centre and half size.
struct BoundingBox {
  Vec3 center;
  Vec3 extents;
  static BoundingBox FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.f; }
  bool Contains(Vec3 p) const;
  bool Intersects(const BoundingBox& o) const;
  void Encapsulate(const BoundingBox& o);
  // The box around this one after the matrix (rotation, scale, translation).
  BoundingBox Transformed(const Mat4& m) const;
  bool operator==(const BoundingBox&) const = default;
};

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Points p with Dot(normal, p) + distance >= 0 are on the positive side.
struct Plane {
  Vec3 normal{0, 1, 0};
  float distance = 0;
  static Plane FromNormalAndPoint(Vec3 n, Vec3 p) {
    Vec3 u = n.Normalized();
    return {u, -Dot(u, p)};
  }
  float GetDistanceToPoint(Vec3 p) const { return Dot(normal, p) + distance; }
};

// Left, right, bottom, top, near, far; each faces into the frustum.
using FrustumPlanes = std::array<Plane, 6>;

class GeometryUtility {
 public:
  // True when the box is inside or crosses the frustum (a box near a corner may pass: the test is conservative).
  static bool TestPlanesAABB(const FrustumPlanes& planes, const BoundingBox& box);
};

}  // namespace engine
