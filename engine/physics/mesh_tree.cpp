#include "engine/physics/mesh_tree.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/physics/closest_point.h"
#include "engine/physics/physics_types.h"

namespace engine {

namespace {

using F4 = float __attribute__((vector_size(16)));
using I4 = int32_t __attribute__((vector_size(16)));

constexpr uint32_t kMaxLeaf = 4;
constexpr int kBins = 16;
// Past this depth nodes are halved by count, which bounds the depth by it plus 32.
constexpr int kSahDepth = 40;
// A wide node puts at most three entries more on the stack than it takes, and is no deeper than
// the binary node it came from.
constexpr int kMaxStack = 3 * (kSahDepth + 32) + 8;

struct Box {
  Vec3 lo{kInfinity, kInfinity, kInfinity};
  Vec3 hi{-kInfinity, -kInfinity, -kInfinity};
  void Grow(Vec3 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  void Grow(const Box& b) {
    lo = {std::min(lo.x, b.lo.x), std::min(lo.y, b.lo.y), std::min(lo.z, b.lo.z)};
    hi = {std::max(hi.x, b.hi.x), std::max(hi.y, b.hi.y), std::max(hi.z, b.hi.z)};
  }
  float HalfArea() const {
    Vec3 d = hi - lo;
    return d.x < 0 ? 0.f : d.x * d.y + d.y * d.z + d.z * d.x;
  }
};

float On(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// The binary tree the wide one is gathered from.
struct BinaryNode {
  Box box;
  int left = -1;  // the right child follows the left one; -1 for a leaf
  uint32_t first = 0, count = 0;
};

class BinaryBuilder {
 public:
  BinaryBuilder(const std::vector<Vec3>& v, const std::vector<uint32_t>& idx, std::vector<uint32_t>& order)
      : order_(order) {
    uint32_t n = uint32_t(idx.size() / 3);
    boxes_.resize(n);
    centres_.resize(n);
    order_.resize(n);
    for (uint32_t i = 0; i < n; ++i) {
      for (int k = 0; k < 3; ++k) boxes_[i].Grow(v[idx[3 * i + k]]);
      centres_[i] = (boxes_[i].lo + boxes_[i].hi) * 0.5f;
      order_[i] = i;
    }
  }

  std::vector<BinaryNode> Run() {
    std::vector<BinaryNode> nodes(1);
    nodes[0].count = uint32_t(order_.size());
    struct Todo {
      int node, depth;
    };
    std::vector<Todo> todo{{0, 0}};
    while (!todo.empty()) {
      auto [at, depth] = todo.back();
      todo.pop_back();
      BinaryNode& node = nodes[at];
      for (uint32_t i = node.first; i < node.first + node.count; ++i) node.box.Grow(boxes_[order_[i]]);
      uint32_t half = depth < kSahDepth ? Split(node) : node.count <= kMaxLeaf ? 0 : node.count / 2;
      if (half == 0) continue;
      int left = int(nodes.size());
      uint32_t first = nodes[at].first, count = nodes[at].count;
      nodes[at].left = left;
      nodes.resize(nodes.size() + 2);
      nodes[left].first = first;
      nodes[left].count = half;
      nodes[left + 1].first = first + half;
      nodes[left + 1].count = count - half;
      todo.push_back({left, depth + 1});
      todo.push_back({left + 1, depth + 1});
    }
    return nodes;
  }

 private:
  struct Bin {
    Box box;
    uint32_t count = 0;
  };

  // How many of the node's triangles go left, after reordering them; 0 keeps the node a leaf.
  // Cuts where the surface area heuristic is lowest over bins of triangle centres on each axis.
  uint32_t Split(const BinaryNode& node) {
    if (node.count <= 1) return 0;
    Box centres;
    for (uint32_t i = node.first; i < node.first + node.count; ++i) centres.Grow(centres_[order_[i]]);
    float bestCost = kInfinity;
    int bestAxis = -1, bestCut = 0;
    for (int axis = 0; axis < 3; ++axis) {
      float lo = On(centres.lo, axis), extent = On(centres.hi, axis) - lo;
      if (!(extent > 0)) continue;
      Bin bins[kBins];
      for (uint32_t i = node.first; i < node.first + node.count; ++i) {
        Bin& b = bins[BinOf(order_[i], axis, lo, extent)];
        b.box.Grow(boxes_[order_[i]]);
        ++b.count;
      }
      float rightCost[kBins];
      Box right;
      uint32_t rightCount = 0;
      for (int cut = kBins - 1; cut > 0; --cut) {
        right.Grow(bins[cut].box);
        rightCount += bins[cut].count;
        rightCost[cut] = right.HalfArea() * float(rightCount);
      }
      Box left;
      uint32_t leftCount = 0;
      for (int cut = 1; cut < kBins; ++cut) {
        left.Grow(bins[cut - 1].box);
        leftCount += bins[cut - 1].count;
        if (leftCount == 0 || leftCount == node.count) continue;
        float cost = left.HalfArea() * float(leftCount) + rightCost[cut];
        if (cost < bestCost) {
          bestCost = cost;
          bestAxis = axis;
          bestCut = cut;
        }
      }
    }
    auto begin = order_.begin() + node.first, end = begin + node.count;
    if (bestAxis < 0) {
      // Every centre in one place: halve by number, unless the leaf is small enough already.
      return node.count <= kMaxLeaf ? 0 : node.count / 2;
    }
    // A leaf costs a test per triangle; a split, a box test more and the children's share.
    float area = node.box.HalfArea();
    if (node.count <= kMaxLeaf && float(node.count) * area <= area + bestCost) return 0;
    float lo = On(centres.lo, bestAxis), extent = On(centres.hi, bestAxis) - lo;
    auto middle = std::partition(begin, end, [&](uint32_t t) { return BinOf(t, bestAxis, lo, extent) < bestCut; });
    return uint32_t(middle - begin);
  }

  int BinOf(uint32_t t, int axis, float lo, float extent) const {
    return std::clamp(int((On(centres_[t], axis) - lo) / extent * kBins), 0, kBins - 1);
  }

  std::vector<uint32_t>& order_;
  std::vector<Box> boxes_;
  std::vector<Vec3> centres_;
};

// A cast prepared for slab tests against four boxes at once: t = plane * inverse - offset, with the
// near plane of each axis picked by the direction's sign. A sphere's cast meets the boxes grown by
// its radius: the near planes move towards the start by it, the far ones away.
struct Slabs4 {
  Slabs4(Vec3 origin, Vec3 delta, float grow) {
    // A zero component would give 0 * infinity; a tiny one gives huge but finite times.
    auto invert = [](float d) { return 1.f / (std::abs(d) < 1e-20f ? std::copysign(1e-20f, d) : d); };
    Vec3 inv{invert(delta.x), invert(delta.y), invert(delta.z)};
    const float i[3] = {inv.x, inv.y, inv.z}, o[3] = {origin.x * inv.x, origin.y * inv.y, origin.z * inv.z};
    for (int a = 0; a < 3; ++a) {
      inverse[a] = F4{i[a], i[a], i[a], i[a]};
      offset[a] = F4{o[a], o[a], o[a], o[a]};
      near[a] = i[a] < 0 ? 1 : 0;
      const float g = near[a] ? grow : -grow;
      nearShift[a] = F4{g, g, g, g};
    }
  }
  F4 inverse[3], offset[3], nearShift[3];
  int near[3];
};

F4 Load(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
F4 Max(F4 a, F4 b) { return a > b ? a : b; }
F4 Min(F4 a, F4 b) { return a < b ? a : b; }

// The entry time: lower root of a t^2 + b t + c = 0, if within [0, maxT]. A lower root below zero means
// the cast starts inside, which does not count.
bool EntryRoot(float a, float b, float c, float maxT, float& root) {
  if (std::abs(a) < 1e-12f) return false;
  float d = b * b - 4 * a * c;
  if (d < 0) return false;
  float s = std::sqrt(d);
  float r = std::min((-b - s) / (2 * a), (-b + s) / (2 * a));
  if (r < 0 || r > maxT) return false;
  root = r;
  return true;
}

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
    float qa = ee * -vv + ev * ev;
    float qb = ee * (2 * Dot(v, toStart)) - 2 * ev * es;
    float qc = ee * (r * r - Dot(toStart, toStart)) + es * es;
    if (!EntryRoot(qa, qb, qc, best, root)) continue;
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

void MeshTree::Build(const std::vector<Vec3>& vertices, const std::vector<uint32_t>& indices) {
  nodes_.clear();
  triangles_.clear();
  corners_.clear();
  BinaryBuilder builder(vertices, indices, order_);
  std::vector<BinaryNode> binary = builder.Run();
  triangles_.resize(order_.size());
  corners_.resize(order_.size());
  for (size_t i = 0; i < order_.size(); ++i) {
    const uint32_t* t = &indices[3 * order_[i]];
    Vec3 a = vertices[t[0]];
    triangles_[i] = {a, vertices[t[1]] - a, vertices[t[2]] - a};
    corners_[i] = {{a, vertices[t[1]], vertices[t[2]]}};
  }
  // Each wide node takes up to four descendants of a binary node, opening the largest inner one first.
  struct Job {
    int binary;
    uint32_t wide;
  };
  std::vector<Job> jobs{{0, 0}};
  nodes_.emplace_back();
  while (!jobs.empty()) {
    Job job = jobs.back();
    jobs.pop_back();
    int picked[4] = {job.binary, -1, -1, -1};
    int count = 1;
    if (binary[job.binary].left >= 0) {
      picked[0] = binary[job.binary].left;
      picked[1] = picked[0] + 1;
      count = 2;
    }
    while (count < 4) {
      int widest = -1;
      for (int i = 0; i < count; ++i)
        if (binary[picked[i]].left >= 0 &&
            (widest < 0 || binary[picked[i]].box.HalfArea() > binary[picked[widest]].box.HalfArea()))
          widest = i;
      if (widest < 0) break;
      int left = binary[picked[widest]].left;
      picked[widest] = left;
      picked[count++] = left + 1;
    }
    Box boxes[4];
    for (int i = 0; i < 4; ++i) {
      uint32_t code = kEmpty;
      if (i < count) {
        const BinaryNode& b = binary[picked[i]];
        boxes[i] = b.box;
        if (b.left < 0) {
          code = kLeaf | b.first << kCountBits | (b.count - 1);
        } else {
          code = uint32_t(nodes_.size());
          nodes_.emplace_back();
          jobs.push_back({picked[i], code});
        }
      }
      nodes_[job.wide].child[i] = code;
    }
    // Empty slots get an inverted box, which no ray enters.
    Node& n = nodes_[job.wide];
    for (int i = 0; i < 4; ++i)
      for (int a = 0; a < 3; ++a) {
        n.bounds[0][a][i] = On(boxes[i].lo, a);
        n.bounds[1][a][i] = On(boxes[i].hi, a);
      }
  }
}

template <typename TestTriangle>
bool MeshTree::Walk(Vec3 origin, Vec3 delta, float grow, float maxT, TestTriangle&& test) const {
  if (triangles_.empty()) return false;
  Slabs4 slabs(origin, delta, grow);
  float best = maxT;
  bool found = false;
  uint64_t stack[kMaxStack];
  int top = 0;
  stack[top++] = 0;  // the root, entered at 0
  while (top > 0) {
    uint64_t e = stack[--top];
    if (std::bit_cast<float>(uint32_t(e >> 32)) > best) continue;
    uint32_t code = uint32_t(e);
    if (code & kLeaf) {
      uint32_t first = (code & ~kLeaf) >> kCountBits, last = first + (code & ((1u << kCountBits) - 1));
      for (uint32_t i = first; i <= last; ++i) found |= test(i, best);
      continue;
    }
    const Node& node = nodes_[code];
    F4 enter = F4{0, 0, 0, 0}, leave = F4{best, best, best, best};
    for (int a = 0; a < 3; ++a) {
      F4 nearPlane = Load(node.bounds[slabs.near[a]][a]), farPlane = Load(node.bounds[1 - slabs.near[a]][a]);
      if (grow != 0) {
        nearPlane += slabs.nearShift[a];
        farPlane -= slabs.nearShift[a];
      }
      enter = Max(enter, nearPlane * slabs.inverse[a] - slabs.offset[a]);
      leave = Min(leave, farPlane * slabs.inverse[a] - slabs.offset[a]);
    }
    I4 entered = enter <= leave;
    // Gathered onto the stack without branches and ordered there farthest first, so the nearest child
    // is searched next. An entry is one word, the entry time's bits above the child's, which orders
    // as the time does (it is never negative) and moves through memory in one piece.
    uint64_t* hits = stack + top;
    int count = 0;
    for (int i = 0; i < 4; ++i) {
      hits[count] = uint64_t(std::bit_cast<uint32_t>(enter[i] + 0.f)) << 32 | node.child[i];
      count += entered[i] & 1;
    }
    auto order = [&](int a, int b) {
      uint64_t x = hits[a], y = hits[b];
      hits[a] = std::max(x, y);
      hits[b] = std::min(x, y);
    };
    if (count == 2) {
      order(0, 1);
    } else if (count == 3) {
      order(0, 1), order(1, 2), order(0, 1);
    } else if (count == 4) {
      order(0, 1), order(2, 3), order(0, 2), order(1, 3), order(1, 2);
    }
    top += count;
  }
  return found;
}

bool MeshTree::Raycast(Vec3 origin, Vec3 delta, float maxT, Hit& hit) const {
  return Walk(origin, delta, 0.f, maxT, [&](uint32_t i, float& best) {
    const Triangle& tri = triangles_[i];
    Vec3 p = Cross(delta, tri.e2);
    float det = Dot(tri.e1, p);
    if (std::abs(det) < 1e-20f) return false;
    float inv = 1.f / det;
    Vec3 s = origin - tri.a;
    float u = Dot(s, p) * inv;
    if (u < -1e-6f || u > 1 + 1e-6f) return false;
    Vec3 q = Cross(s, tri.e1);
    float w = Dot(delta, q) * inv;
    if (w < -1e-6f || u + w > 1 + 1e-6f) return false;
    float t = Dot(tri.e2, q) * inv;
    if (t < 0 || t > best) return false;
    best = t;
    Vec3 n = Cross(tri.e1, tri.e2).Normalized();
    hit = {t, int(order_[i]), {u, w, 0}, Dot(n, delta) > 0 ? -n : n};
    return true;
  });
}

bool MeshTree::SphereCast(Vec3 origin, Vec3 delta, float radius, float maxT, Hit& hit) const {
  return Walk(origin, delta, radius, maxT, [&](uint32_t i, float& best) {
    const Corners& c = corners_[i];
    float t;
    Vec3 point;
    if (!SphereTriangle(origin, delta, radius, c.p[0], c.p[1], c.p[2], best, t, point)) return false;
    best = t;
    hit = {t, int(order_[i]), point, ((origin + delta * t) - point).Normalized()};
    return true;
  });
}

bool MeshTree::TouchesSphere(Vec3 centre, float radius) const {
  if (triangles_.empty() || !(radius > 0)) return false;
  const float rr = radius * radius;
  const F4 c[3] = {F4{centre.x, centre.x, centre.x, centre.x}, F4{centre.y, centre.y, centre.y, centre.y},
                   F4{centre.z, centre.z, centre.z, centre.z}};
  const F4 zero{0, 0, 0, 0};
  uint32_t stack[kMaxStack];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    uint32_t code = stack[--top];
    if (code & kLeaf) {
      uint32_t first = (code & ~kLeaf) >> kCountBits, last = first + (code & ((1u << kCountBits) - 1));
      for (uint32_t i = first; i <= last; ++i) {
        const Corners& t = corners_[i];
        if ((ClosestPointOnTriangle(centre, t.p[0], t.p[1], t.p[2]) - centre).SqrLength() < rr) return true;
      }
      continue;
    }
    // The squared distance from the centre to each of the four boxes; empty slots are inverted boxes,
    // whose gaps come out positive on some axis and far beyond any radius.
    const Node& node = nodes_[code];
    F4 d2 = zero;
    for (int a = 0; a < 3; ++a) {
      F4 below = Max(Load(node.bounds[0][a]) - c[a], zero), above = Max(c[a] - Load(node.bounds[1][a]), zero);
      F4 gap = below + above;
      d2 += gap * gap;
    }
    for (int i = 0; i < 4; ++i)
      if (d2[i] < rr && node.child[i] != kEmpty) stack[top++] = node.child[i];
  }
  return false;
}

}  // namespace engine
