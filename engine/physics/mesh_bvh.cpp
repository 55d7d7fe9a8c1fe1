#include "engine/physics/mesh_bvh.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_types.h"

namespace engine {

namespace {
constexpr uint32_t kLeafSize = 2;
constexpr int kMaxDepth = 64;

Vec3 Min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
float Axis(Vec3 v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }

// A cast prepared for slab tests: t = (plane - origin) / delta, as plane * inverse - offset.
struct Slabs {
  Slabs(Vec3 origin, Vec3 delta, float growBy) : grow(growBy) {
    // A zero component would give 0 * infinity; a tiny one gives huge but finite times.
    auto invert = [](float d) { return 1.f / (std::abs(d) < 1e-20f ? std::copysign(1e-20f, d) : d); };
    inverse = {invert(delta.x), invert(delta.y), invert(delta.z)};
    offset = Scale(origin, inverse);
  }
  // Entry into a box grown by `grow`, or a value above maxT when the cast misses it.
  float Enter(const Vec3& lo, const Vec3& hi, float maxT) const {
    float x1 = (lo.x - grow) * inverse.x - offset.x, x2 = (hi.x + grow) * inverse.x - offset.x;
    float y1 = (lo.y - grow) * inverse.y - offset.y, y2 = (hi.y + grow) * inverse.y - offset.y;
    float z1 = (lo.z - grow) * inverse.z - offset.z, z2 = (hi.z + grow) * inverse.z - offset.z;
    float enter = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), 0.f));
    float leave = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), maxT));
    return enter <= leave ? enter : maxT + 1;
  }
  Vec3 inverse, offset;
  float grow;
};

// The entry time: lower root of a t^2 + b t + c = 0, if within [0, maxT]. A lower root below zero means
// the cast starts inside, which does not count.
bool EntryRoot(float a, float b, float c, float maxT, float& root) {
  if (std::abs(a) < 1e-12f) return false;
  float d = b * b - 4 * a * c;
  if (d < 0) return false;
  float s = std::sqrt(d);
  // A negative a, which the edge test passes, swaps the two roots, so the smaller is picked
  // explicitly. For a = 1, b = -6, c = 5, s is 4 and the roots are 1 and 5.
  float r = std::min((-b - s) / (2 * a), (-b + s) / (2 * a));
  if (r < 0 || r > maxT) return false;
  root = r;
  return true;
}

// p must lie in the triangle's plane and n must follow the order a, b, c; the opposite normal
// would flip the signs. Points on an edge count as inside.
bool InsideTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
  return Dot(Cross(b - a, p - a), n) >= 0 && Dot(Cross(c - b, p - b), n) >= 0 && Dot(Cross(a - c, p - c), n) >= 0;
}

// Fauerby's swept sphere against a triangle: the face first, then its edges and corners.
bool SphereTriangle(Vec3 o, Vec3 v, float r, Vec3 a, Vec3 b, Vec3 c, float maxT, float& t, Vec3& point) {
  Vec3 n = Cross(b - a, c - a);
  float len = n.Length();
  if (len < 1e-12f) return false;
  n = n / len;
  Vec3 winding = n;  // the inside test needs the normal that matches the corners' order
  float dist = Dot(o - a, n);
  if (dist < 0) {
    n = -n;
    dist = -dist;
  }
  if (dist < r) {
    // Already touching the plane: skip if the sphere is in the triangle itself.
    Vec3 onPlane = o - n * dist;
    if (InsideTriangle(onPlane, a, b, c, winding)) return false;
  }
  float speed = Dot(v, n);
  if (speed < 0 && dist >= r) {
    // When the sphere first touches the plane: distance 5, radius 1 and speed -8 give 4 / 8 = 0.5.
    // No part of the triangle can be touched sooner, so a contact inside the face needs no edge or
    // corner checks.
    float tf = (dist - r) / -speed;
    if (tf > maxT) return false;
    Vec3 p = o + v * tf - n * r;
    if (InsideTriangle(p, a, b, c, winding)) {
      t = tf;
      point = p;
      return true;
    }
  }
  bool found = false;
  float best = maxT, root;
  float vv = Dot(v, v);
  for (Vec3 p : {a, b, c}) {
    Vec3 d = o - p;
    if (EntryRoot(vv, 2 * Dot(v, d), Dot(d, d) - r * r, best, root)) {
      best = root;
      point = p;
      found = true;
    }
  }
  const Vec3 edges[3][2] = {{a, b}, {b, c}, {c, a}};
  for (const auto& e : edges) {
    Vec3 edge = e[1] - e[0], toStart = e[0] - o;
    float ee = Dot(edge, edge), ev = Dot(edge, v), es = Dot(edge, toStart);
    // Sets the distance from the moving centre to the edge's endless line equal to r, multiplied
    // through by ee to avoid a division. qa is zero for motion parallel to the edge; EntryRoot
    // then refuses it, and the corners cover that contact.
    float qa = ee * -vv + ev * ev;
    float qb = ee * (2 * Dot(v, toStart)) - 2 * ev * es;
    float qc = ee * (r * r - Dot(toStart, toStart)) + es * es;
    if (!EntryRoot(qa, qb, qc, best, root)) continue;
    // Where the contact lies, 0 at e[0] and 1 at e[1]. The line can be met beyond the segment, so
    // best changes only after this check.
    float f = (ev * root - es) / ee;
    if (f < 0 || f > 1) continue;
    best = root;
    point = e[0] + edge * f;
    found = true;
  }
  if (found) t = best;
  return found;
}
}  // namespace

void MeshBvh::Build(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices) {
  vertices_ = &vertices;
  indices_ = &indices;
  uint32_t count = uint32_t(indices.size() / 3);
  order_.resize(count);
  std::vector<Vec3> centres(count);
  for (uint32_t i = 0; i < count; ++i) {
    order_[i] = i;
    centres[i] = (vertices[indices[3 * i]] + vertices[indices[3 * i + 1]] + vertices[indices[3 * i + 2]]) / 3.f;
  }
  nodes_.clear();
  nodes_.reserve(2 * count / kLeafSize + 1);
  nodes_.push_back({});
  struct Job {
    uint32_t node, first, count;
    int depth;
  };
  std::vector<Job> jobs{{0, 0, count, 0}};
  while (!jobs.empty()) {
    Job job = jobs.back();
    jobs.pop_back();
    Vec3 lo{kInfinity, kInfinity, kInfinity}, hi = -lo;
    for (uint32_t i = job.first; i < job.first + job.count; ++i)
      for (int k = 0; k < 3; ++k) {
        Vec3 p = vertices[indices[3 * order_[i] + k]];
        lo = Min(lo, p);
        hi = Max(hi, p);
      }
    nodes_[job.node].min = lo;
    nodes_[job.node].max = hi;
    if (job.count <= kLeafSize || job.depth >= kMaxDepth) {
      nodes_[job.node].first = job.first;
      nodes_[job.node].count = job.count;
      continue;
    }
    uint32_t half = Split(job.first, job.count, centres);
    // Children are added as a neighbouring pair because only the left index is stored. push_back
    // may move the array, so nodes are reached by index.
    uint32_t left = uint32_t(nodes_.size());
    nodes_.push_back({});
    nodes_.push_back({});
    nodes_[job.node].first = left;
    nodes_[job.node].count = 0;
    jobs.push_back({left, job.first, half, job.depth + 1});
    jobs.push_back({left + 1, job.first + half, job.count - half, job.depth + 1});
  }
  // Corners in tree order, so a leaf's triangles sit together in memory.
  corners_.resize(count);
  for (uint32_t i = 0; i < count; ++i)
    for (int k = 0; k < 3; ++k) corners_[i].p[k] = vertices[indices[3 * order_[i] + k]];
  // Split is done with these and casts read corners_, so the mesh vectors need not outlive Build.
  vertices_ = nullptr;
  indices_ = nullptr;
}

// The bin of a centre; an extent that overflowed to infinity or a NaN centre lands in bin 0
// instead of outside the bins.
static int BinOf(float centre, float lo, float extent, int bins) {
  float f = (centre - lo) / extent * static_cast<float>(bins);
  if (!(f >= 0)) return 0;
  return f >= static_cast<float>(bins - 1) ? bins - 1 : static_cast<int>(f);
}

// Splits where the surface area heuristic says, over a few bins of triangle centres along each axis;
// falls back to the median when the centres all share one bin.
uint32_t MeshBvh::Split(uint32_t first, uint32_t count, std::vector<Vec3>& centres) {
  constexpr int kBins = 12;
  Vec3 lo = centres[order_[first]], hi = lo;
  for (uint32_t i = first; i < first + count; ++i) {
    lo = Min(lo, centres[order_[i]]);
    hi = Max(hi, centres[order_[i]]);
  }
  auto triangleBox = [&](uint32_t tri, Vec3& bmin, Vec3& bmax) {
    for (int k = 0; k < 3; ++k) {
      Vec3 p = (*vertices_)[(*indices_)[3 * tri + k]];
      bmin = Min(bmin, p);
      bmax = Max(bmax, p);
    }
  };
  auto area = [](Vec3 bmin, Vec3 bmax) {
    Vec3 d = bmax - bmin;
    return d.x < 0 ? 0.f : d.x * d.y + d.y * d.z + d.z * d.x;
  };
  float bestCost = kInfinity;
  int bestAxis = -1, bestBin = 0;
  for (int axis = 0; axis < 3; ++axis) {
    float extent = Axis(hi, axis) - Axis(lo, axis);
    if (extent <= 0) continue;
    Vec3 binMin[kBins], binMax[kBins];
    uint32_t binCount[kBins] = {};
    for (int b = 0; b < kBins; ++b) binMin[b] = {kInfinity, kInfinity, kInfinity}, binMax[b] = -binMin[b];
    auto binOf = [&](uint32_t tri) { return BinOf(Axis(centres[tri], axis), Axis(lo, axis), extent, kBins); };
    for (uint32_t i = first; i < first + count; ++i) {
      int b = binOf(order_[i]);
      ++binCount[b];
      triangleBox(order_[i], binMin[b], binMax[b]);
    }
    // Costs of cutting after each bin, from both ends.
    float leftArea[kBins];
    uint32_t leftCount[kBins];
    Vec3 bmin = {kInfinity, kInfinity, kInfinity}, bmax = -bmin;
    uint32_t n = 0;
    for (int b = 0; b < kBins; ++b) {
      bmin = Min(bmin, binMin[b]);
      bmax = Max(bmax, binMax[b]);
      n += binCount[b];
      leftArea[b] = area(bmin, bmax);
      leftCount[b] = n;
    }
    bmin = {kInfinity, kInfinity, kInfinity}, bmax = -bmin;
    n = 0;
    for (int b = kBins - 1; b > 0; --b) {
      bmin = Min(bmin, binMin[b]);
      bmax = Max(bmax, binMax[b]);
      n += binCount[b];
      if (leftCount[b - 1] == 0 || n == 0) continue;
      float cost = leftArea[b - 1] * float(leftCount[b - 1]) + area(bmin, bmax) * float(n);
      if (cost < bestCost) {
        bestCost = cost;
        bestAxis = axis;
        bestBin = b;
      }
    }
  }
  auto begin = order_.begin() + first;
  if (bestAxis < 0) {
    std::nth_element(begin, begin + count / 2, begin + count,
                     [&](uint32_t a, uint32_t b) { return centres[a].x < centres[b].x; });
    return count / 2;
  }
  float extent = Axis(hi, bestAxis) - Axis(lo, bestAxis);
  auto middle = std::partition(begin, begin + count, [&](uint32_t tri) {
    return BinOf(Axis(centres[tri], bestAxis), Axis(lo, bestAxis), extent, kBins) < bestBin;
  });
  return uint32_t(middle - begin);
}

// Visits leaves nearest first along the cast; test(triangle, best) shortens best when it hits.
template <typename TestTriangle>
bool MeshBvh::Walk(Vec3 origin, Vec3 delta, float grow, float maxT, TestTriangle&& test) const {
  // An empty mesh still has a root with count 0, which would pass for an inner node below.
  if (nodes_.empty() || order_.empty()) return false;
  Slabs slabs(origin, delta, grow);
  float best = maxT;
  bool found = false;
  struct Entry {
    uint32_t node;
    float enter;
  };
  // Taking off an inner node and adding two children nets one entry per level, so a tree of depth
  // kMaxDepth needs at most 65.
  Entry stack[2 * kMaxDepth + 2];
  int top = 0;
  float enter = slabs.Enter(nodes_[0].min, nodes_[0].max, best);
  if (enter > best) return false;
  stack[top++] = {0, enter};
  while (top > 0) {
    Entry e = stack[--top];
    if (e.enter > best) continue;
    const Node& n = nodes_[e.node];
    if (n.count > 0) {
      // The |= runs test even after a hit, since a later triangle in the leaf may be nearer.
      for (uint32_t i = n.first; i < n.first + n.count; ++i) found |= test(i, best);
      continue;
    }
    const Node& left = nodes_[n.first];
    const Node& right = nodes_[n.first + 1];
    float a = slabs.Enter(left.min, left.max, best);
    float b = slabs.Enter(right.min, right.max, best);
    // The nearer child goes on top so it is searched first.
    if (a <= b) {
      if (b <= best) stack[top++] = {n.first + 1, b};
      if (a <= best) stack[top++] = {n.first, a};
    } else {
      if (a <= best) stack[top++] = {n.first, a};
      if (b <= best) stack[top++] = {n.first + 1, b};
    }
  }
  return found;
}

bool MeshBvh::Raycast(Vec3 origin, Vec3 delta, float maxT, Hit& hit) const {
  return Walk(origin, delta, 0.f, maxT, [&](uint32_t at, float& best) {
    const Corners& c = corners_[at];
    Vec3 a = c.p[0], e1 = c.p[1] - a, e2 = c.p[2] - a;
    // Solves for t and the weights u and w together. A ray from (0.25, 0.25, 2) with delta (0, 0,
    // -4) against corners (0, 0, 0), (1, 0, 0), (0, 1, 0) has det 4, u = w = 0.25 and t = 0.5.
    Vec3 p = Cross(delta, e2);
    float det = Dot(e1, p);
    if (std::abs(det) < 1e-20f) return false;
    float inv = 1.f / det;
    Vec3 s = origin - a;
    float u = Dot(s, p) * inv;
    // The small slack keeps rounding from letting a ray slip between two triangles that share an
    // edge.
    if (u < -1e-6f || u > 1 + 1e-6f) return false;
    Vec3 q = Cross(s, e1);
    float w = Dot(delta, q) * inv;
    if (w < -1e-6f || u + w > 1 + 1e-6f) return false;
    float t = Dot(e2, q) * inv;
    if (t < 0 || t > best) return false;
    best = t;
    Vec3 n = Cross(e1, e2).Normalized();
    hit = {t, int(order_[at]), {u, w, 0}, Dot(n, delta) > 0 ? -n : n};
    return true;
  });
}

bool MeshBvh::SphereCast(Vec3 origin, Vec3 delta, float radius, float maxT, Hit& hit) const {
  // Boxes grow by the radius, so Walk can follow the centre as a ray and still enter boxes that
  // only the sphere's surface reaches.
  return Walk(origin, delta, radius, maxT, [&](uint32_t at, float& best) {
    const Corners& c = corners_[at];
    float t;
    Vec3 point;
    if (!SphereTriangle(origin, delta, radius, c.p[0], c.p[1], c.p[2], best, t, point)) return false;
    best = t;
    hit = {t, int(order_[at]), point, ((origin + delta * t) - point).Normalized()};
    return true;
  });
}

}  // namespace engine
