/*
 * Tests, grows and transforms boxes held as centre and half size, and checks them against frustum
 * planes by comparing centre distances with half sizes.
 */
#include "engine/render/geometry.h"

#include <cmath>

namespace engine {

bool BoundingBox::Contains(Vec3 p) const {
  Vec3 d = p - center;
  return std::abs(d.x) <= extents.x && std::abs(d.y) <= extents.y && std::abs(d.z) <= extents.z;
}

bool BoundingBox::Intersects(const BoundingBox& o) const {
  Vec3 d = o.center - center;
  return std::abs(d.x) <= extents.x + o.extents.x && std::abs(d.y) <= extents.y + o.extents.y &&
         std::abs(d.z) <= extents.z + o.extents.z;
}

void BoundingBox::Encapsulate(const BoundingBox& o) {
  // Both boxes' corners are copied first because the assignment below replaces this one. A box of
  // zero size still counts as a point and stays enclosed.
  Vec3 a = min(), b = max(), c = o.min(), d = o.max();
  *this = FromMinMax({std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)},
                     {std::max(b.x, d.x), std::max(b.y, d.y), std::max(b.z, d.z)});
}

BoundingBox BoundingBox::Transformed(const Mat4& m) const {
  BoundingBox out;
  // The centre carries the translation, so the half sizes need only rotation and scale. Half sizes
  // of 1 turned 45 degrees about y grow to 1.414 in x and z.
  out.center = m.MultiplyPoint(center);
  const float* a = m.m;
  // Each new half size is the absolute-value matrix times the old one.
  out.extents = {std::abs(a[0]) * extents.x + std::abs(a[4]) * extents.y + std::abs(a[8]) * extents.z,
                 std::abs(a[1]) * extents.x + std::abs(a[5]) * extents.y + std::abs(a[9]) * extents.z,
                 std::abs(a[2]) * extents.x + std::abs(a[6]) * extents.y + std::abs(a[10]) * extents.z};
  return out;
}

bool GeometryUtility::TestPlanesAABB(const FrustumPlanes& planes, const BoundingBox& box) {
  for (const Plane& p : planes) {
    Vec3 n = p.normal;
    // How far the box extends from its centre along the normal. With a reach of 2, a centre 1
    // behind the plane still crosses it, and one 3 behind is wholly outside.
    float reach = std::abs(n.x) * box.extents.x + std::abs(n.y) * box.extents.y + std::abs(n.z) * box.extents.z;
    if (p.GetDistanceToPoint(box.center) + reach < 0) return false;
  }
  return true;
}

}  // namespace engine
