/*
 * Solves where the ray o + t * d first enters a box, sphere or capsule centred on the origin of
 * its own frame. d is not normalised, so t is a fraction of d. Each solver first refuses a start
 * inside the shape, and writes t and normal only on a hit. RayCapsule reuses RaySphere for its two
 * caps.
 */
#include "engine/physics/ray_shapes.h"

#include <cmath>

namespace engine {

namespace {
float& At(Vec3& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }
}  // namespace

// Clips the ray against one pair of faces per axis, keeping the latest entry and the earliest
// exit. From (-3, 0, 0) along (4, 0, 0) into half extents of 1, x gives 0.5 to 1, so t is 0.5 and
// the normal (-1, 0, 0).
bool RayBox(Vec3 o, Vec3 d, Vec3 half, float maxT, float& t, Vec3& normal) {
  if (std::abs(o.x) <= half.x && std::abs(o.y) <= half.y && std::abs(o.z) <= half.z) return false;
  float enter = 0, leave = maxT;
  int enterAxis = -1;
  for (int a = 0; a < 3; ++a) {
    float oa = At(o, a), da = At(d, a), h = At(half, a);
    if (std::abs(da) < 1e-20f) {
      if (oa < -h || oa > h) return false;
      continue;
    }
    float t1 = (-h - oa) / da, t2 = (h - oa) / da;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = a;
    }
    if (t2 < leave) leave = t2;
    if (enter > leave) return false;
  }
  if (enterAxis < 0) return false;
  t = enter;
  normal = {};
  At(normal, enterAxis) = At(d, enterAxis) > 0 ? -1.f : 1.f;
  return true;
}

bool RaySphere(Vec3 o, Vec3 d, float r, float maxT, float& t, Vec3& normal) {
  float c = Dot(o, o) - r * r;
  if (c <= 0) return false;
  float a = Dot(d, d), b = Dot(o, d);
  if (b >= 0 || a < 1e-20f) return false;  // heading away
  float disc = b * b - a * c;
  if (disc < 0) return false;
  float root = (-b - std::sqrt(disc)) / a;
  if (root < 0 || root > maxT) return false;
  t = root;
  normal = (o + d * root) / r;
  return true;
}

bool RayCapsule(Vec3 o, Vec3 d, int axis, float h, float r, float maxT, float& t, Vec3& normal) {
  float along = std::clamp(At(o, axis), -h, h);
  Vec3 spine{};
  At(spine, axis) = along;
  if ((o - spine).SqrLength() <= r * r) return false;
  bool found = false;
  float best = maxT;
  // The side: the ray against the infinite cylinder, kept where it lies between the caps.
  Vec3 o2 = o, d2 = d;
  At(o2, axis) = 0;
  At(d2, axis) = 0;
  float a = Dot(d2, d2), b = Dot(o2, d2), c = Dot(o2, o2) - r * r;
  // With c <= 0 the start is already within the endless cylinder, so only a cap can be entered.
  if (a > 1e-20f && c > 0 && b < 0) {
    float disc = b * b - a * c;
    if (disc >= 0) {
      float root = (-b - std::sqrt(disc)) / a;
      float y = At(o, axis) + At(d, axis) * root;
      if (root >= 0 && root <= best && y >= -h && y <= h) {
        best = root;
        normal = (o2 + d2 * root) / r;
        found = true;
      }
    }
  }
  // Passing best as the limit makes a cap win only if it is no farther than the side or the other
  // cap.
  for (float end : {-h, h}) {
    Vec3 centre{};
    At(centre, axis) = end;
    float tc;
    Vec3 nc;
    if (!RaySphere(o - centre, d, r, best, tc, nc)) continue;
    if (end < 0 ? At(nc, axis) > 0 : At(nc, axis) < 0) continue;  // that half lies inside the side
    best = tc;
    normal = nc;
    found = true;
  }
  if (found) t = best;
  return found;
}

}  // namespace engine
