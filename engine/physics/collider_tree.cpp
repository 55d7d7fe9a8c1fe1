#include "engine/physics/collider_tree.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_types.h"

namespace engine {

namespace {

Bounds Union(const Bounds& a, const Bounds& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

bool Contains(const Bounds& outer, const Bounds& inner) {
  return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
         outer.max.x >= inner.max.x && outer.max.y >= inner.max.y && outer.max.z >= inner.max.z;
}

float HalfArea(const Bounds& b) {
  Vec3 d = b.max - b.min;
  return d.x * d.y + d.y * d.z + d.z * d.x;
}

Bounds Grown(const Bounds& b, float margin) {
  Vec3 m{margin, margin, margin};
  return {b.min - m, b.max + m};
}

// t = (plane - origin) / delta, as plane * inverse - offset.
struct Slabs {
  Slabs(Vec3 origin, Vec3 delta) {
    // A zero component would give 0 * infinity; a tiny one gives huge but finite times.
    auto invert = [](float d) { return 1.f / (std::abs(d) < 1e-20f ? std::copysign(1e-20f, d) : d); };
    inverse = {invert(delta.x), invert(delta.y), invert(delta.z)};
    offset = Scale(origin, inverse);
  }
  // Where the segment up to reach enters the box, or infinity when it misses.
  float Enter(const Bounds& b, float reach) const {
    float x1 = b.min.x * inverse.x - offset.x, x2 = b.max.x * inverse.x - offset.x;
    float y1 = b.min.y * inverse.y - offset.y, y2 = b.max.y * inverse.y - offset.y;
    float z1 = b.min.z * inverse.z - offset.z, z2 = b.max.z * inverse.z - offset.z;
    float enter = std::max(std::max(std::min(x1, x2), std::min(y1, y2)), std::max(std::min(z1, z2), 0.f));
    float leave = std::min(std::min(std::max(x1, x2), std::max(y1, y2)), std::min(std::max(z1, z2), reach));
    return enter <= leave ? enter : kInfinity;
  }
  Vec3 inverse, offset;
};

}  // namespace

int ColliderTree::Allocate() {
  if (free_.empty()) {
    nodes_.emplace_back();
    return int(nodes_.size()) - 1;
  }
  int node = free_.back();
  free_.pop_back();
  nodes_[node] = Node{};
  return node;
}

void ColliderTree::Release(int node) {
  nodes_[node] = Node{};
  free_.push_back(node);
}

int ColliderTree::Insert(const PhysicsCollider& collider, const Bounds& bounds, float margin) {
  int leaf = Allocate();
  nodes_[leaf].box = Grown(bounds, margin);
  nodes_[leaf].collider = &collider;
  Attach(leaf);
  ++leaves_;
  return leaf;
}

void ColliderTree::Remove(int leaf) {
  Detach(leaf);
  Release(leaf);
  --leaves_;
}

void ColliderTree::Move(int leaf, const Bounds& bounds, float margin) {
  if (Contains(nodes_[leaf].box, bounds)) return;
  Detach(leaf);
  nodes_[leaf].box = Grown(bounds, margin);
  Attach(leaf);
}

// Puts `to` where `from` hung under `above`, or at the root.
void ColliderTree::Relink(int above, int from, int to) {
  if (above < 0) {
    root_ = to;
    return;
  }
  Node& a = nodes_[above];
  a.child[a.child[0] == from ? 0 : 1] = to;
}

// Goes down to where a new parent of the leaf and a node adds least surface area to the tree.
void ColliderTree::Attach(int leaf) {
  if (root_ < 0) {
    root_ = leaf;
    nodes_[leaf].parent = -1;
    return;
  }
  const Bounds box = nodes_[leaf].box;
  int at = root_;
  while (!nodes_[at].IsLeaf()) {
    const Node& n = nodes_[at];
    float joined = HalfArea(Union(n.box, box));
    float here = 2 * joined;
    float inherited = 2 * (joined - HalfArea(n.box));  // what going lower adds to this node
    float below[2];
    for (int k = 0; k < 2; ++k) {
      const Node& c = nodes_[n.child[k]];
      float grown = HalfArea(Union(c.box, box));
      below[k] = (c.IsLeaf() ? grown : grown - HalfArea(c.box)) + inherited;
    }
    if (here < below[0] && here < below[1]) break;
    at = n.child[below[0] < below[1] ? 0 : 1];
  }
  int sibling = at, above = nodes_[sibling].parent;
  int parent = Allocate();
  Node& p = nodes_[parent];
  p.parent = above;
  p.child[0] = sibling;
  p.child[1] = leaf;
  p.box = Union(box, nodes_[sibling].box);
  p.height = nodes_[sibling].height + 1;
  nodes_[sibling].parent = parent;
  nodes_[leaf].parent = parent;
  Relink(above, sibling, parent);
  Refit(above);
}

void ColliderTree::Detach(int leaf) {
  if (leaf == root_) {
    root_ = -1;
    return;
  }
  int parent = nodes_[leaf].parent, above = nodes_[parent].parent;
  int sibling = nodes_[parent].child[nodes_[parent].child[0] == leaf ? 1 : 0];
  nodes_[sibling].parent = above;
  Relink(above, parent, sibling);
  Release(parent);
  nodes_[leaf].parent = -1;
  Refit(above);
}

void ColliderTree::Refit(int node) {
  for (int at = node; at >= 0; at = nodes_[at].parent) {
    Rotate(at);
    Node& n = nodes_[at];
    const Node& a = nodes_[n.child[0]];
    const Node& b = nodes_[n.child[1]];
    n.box = Union(a.box, b.box);
    n.height = 1 + std::max(a.height, b.height);
  }
}

// Swaps a child of the node with a grandchild on the other side where that shrinks the other
// child's box most. Big colliders, such as a level's mesh, so stay near the root, where a ray meets
// them first and its hit on them cuts off the rest.
void ColliderTree::Rotate(int node) {
  float best = 0;
  int bestSide = -1, bestGrandchild = -1;
  for (int side = 0; side < 2; ++side) {
    const Node& other = nodes_[nodes_[node].child[1 - side]];
    if (other.IsLeaf()) continue;
    const Bounds& moved = nodes_[nodes_[node].child[side]].box;
    for (int k = 0; k < 2; ++k) {
      float gain = HalfArea(other.box) - HalfArea(Union(moved, nodes_[other.child[1 - k]].box));
      if (gain > best) {
        best = gain;
        bestSide = side;
        bestGrandchild = k;
      }
    }
  }
  if (bestSide < 0) return;
  int x = nodes_[node].child[bestSide], z = nodes_[node].child[1 - bestSide];
  int y = nodes_[z].child[bestGrandchild];
  nodes_[node].child[bestSide] = y;
  nodes_[y].parent = node;
  Node& lower = nodes_[z];
  lower.child[bestGrandchild] = x;
  nodes_[x].parent = z;
  lower.box = Union(nodes_[lower.child[0]].box, nodes_[lower.child[1]].box);
  lower.height = 1 + std::max(nodes_[lower.child[0]].height, nodes_[lower.child[1]].height);
}

void ColliderTree::Raycast(Vec3 origin, Vec3 delta, float reach, Visitor& visitor) const {
  if (root_ < 0) return;
  Slabs slabs(origin, delta);
  struct Entry {
    int node;
    float enter;
  };
  // Each node taken off puts at most one more on, so the tree's height bounds the stack.
  constexpr int kSmall = 64;
  Entry small[kSmall];
  std::vector<Entry> large;
  Entry* stack = small;
  if (nodes_[root_].height + 2 > kSmall) {
    large.resize(nodes_[root_].height + 2);
    stack = large.data();
  }
  int top = 0;
  float enter = slabs.Enter(nodes_[root_].box, reach);
  if (enter > reach) return;
  stack[top++] = {root_, enter};
  while (top > 0) {
    Entry e = stack[--top];
    if (e.enter > reach) continue;
    const Node& n = nodes_[e.node];
    if (n.IsLeaf()) {
      reach = visitor.Visit(*n.collider, reach);
      continue;
    }
    float a = slabs.Enter(nodes_[n.child[0]].box, reach), b = slabs.Enter(nodes_[n.child[1]].box, reach);
    int nearer = a <= b ? 0 : 1;
    float nearT = std::min(a, b), farT = std::max(a, b);
    if (farT <= reach) stack[top++] = {n.child[1 - nearer], farT};
    if (nearT <= reach) stack[top++] = {n.child[nearer], nearT};
  }
}

}  // namespace engine
