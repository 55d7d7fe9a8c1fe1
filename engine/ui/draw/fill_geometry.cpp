#include "engine/ui/draw/fill_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

using Method = Image::FillMethod;

UIVertex At(const Rect& r, Vec2 p) {
  return {p, {(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height}};
}

// Where a ray from c (inside or on the edge of r) at deg degrees leaves r.
Vec2 Boundary(const Rect& r, Vec2 c, float deg) {
  float a = deg * kDeg2Rad;
  Vec2 d{std::cos(a), std::sin(a)};
  float t = std::numeric_limits<float>::infinity();
  if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
  return c + d * t;
}

struct Sweep {
  Vec2 centre;
  float start = 0, span = 360;  // degrees; the fill turns from start by dir * amount * span
  float dir = 1;
};

Sweep RadialSweep(const Rect& r, Method method, int origin, bool clockwise) {
  Vec2 lo = r.min(), hi = r.max(), mid = r.center();
  Sweep s;
  s.dir = clockwise ? -1.f : 1.f;
  if (method == Method::Radial360) {
    constexpr float kFrom[] = {270, 180, 90, 0};  // bottom, left, top, right
    s.centre = mid;
    s.start = kFrom[origin];
    return s;
  }
  // The fill's centre lies on an edge (Radial180) or a corner (Radial90); the inside then spans
  // the angles lowest .. lowest + span seen from it.
  constexpr float kLowest[] = {0, -90, 180, 90};
  const Vec2 edges[] = {{mid.x, lo.y}, {lo.x, mid.y}, {mid.x, hi.y}, {hi.x, mid.y}};
  const Vec2 corners[] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
  s.span = method == Method::Radial180 ? 180.f : 90.f;
  s.centre = method == Method::Radial180 ? edges[origin] : corners[origin];
  s.start = clockwise ? kLowest[origin] + s.span : kLowest[origin];
  return s;
}

std::vector<UIVertex> Radial(const Rect& r, const Sweep& s, float amount) {
  float sweep = amount * s.span;
  std::vector<Vec2> rim{Boundary(r, s.centre, s.start)};
  // The rectangle's corners inside the swept angle, in sweep order, keep the outline straight.
  std::vector<std::pair<float, Vec2>> corners;
  for (Vec2 q : {r.min(), Vec2{r.x, r.y + r.height}, r.max(), Vec2{r.x + r.width, r.y}}) {
    Vec2 d = q - s.centre;
    if (d.Length() < 1e-4f) continue;
    float rel = s.dir * (std::atan2(d.y, d.x) * kRad2Deg - s.start);
    rel = std::fmod(std::fmod(rel, 360.f) + 360.f, 360.f);
    if (rel > 1e-3f && rel < sweep - 1e-3f) corners.emplace_back(rel, q);
  }
  std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [_, q] : corners) rim.push_back(q);
  rim.push_back(Boundary(r, s.centre, s.start + s.dir * sweep));
  std::vector<UIVertex> out;
  for (size_t i = 0; i + 1 < rim.size(); ++i) {
    out.push_back(At(r, s.centre));
    out.push_back(At(r, rim[i]));
    out.push_back(At(r, rim[i + 1]));
  }
  return out;
}

}  // namespace

std::vector<UIVertex> FillTriangles(const Rect& r, Method method, int origin, bool clockwise, float amount) {
  amount = std::isnan(amount) ? 0.f : Clamp01(amount);
  std::vector<UIVertex> out;
  if (amount <= 0 || !(r.width > 0) || !(r.height > 0)) return out;
  bool linear = method == Method::Horizontal || method == Method::Vertical;
  origin = std::clamp(origin, 0, linear ? 1 : 3);
  if (linear) {
    bool across = method == Method::Horizontal;
    bool fromFar = origin == 1;  // right, or top
    Rect part = r;
    float& pos = across ? part.x : part.y;
    float& len = across ? part.width : part.height;
    float full = len;
    len = full * amount;
    if (fromFar) pos += full - len;
    AddQuad(out, part);
    for (UIVertex& v : out) v = At(r, v.position);  // a cut, not a squeeze, of the sprite
    return out;
  }
  if (method == Method::Radial360 && amount >= 1) {
    AddQuad(out, r);
    return out;
  }
  return Radial(r, RadialSweep(r, method, origin, clockwise), amount);
}

}  // namespace engine
