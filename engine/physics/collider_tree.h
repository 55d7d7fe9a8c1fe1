#pragma once
// The bounds of the world's colliders in a tree for ray casts, searched nearest first. Bullet's
// broadphase would walk every box along a ray; this walk stops at the nearest hit found so far.
// Leaves go in and out one at a time, and keep bounds grown by a margin so that small moves leave
// the tree as it is; rotations on the way up keep the boxes small whatever order colliders come in.
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/collider.h"

namespace engine {

class ColliderTree {
 public:
  // Told of the leaves a ray enters, nearest entry first. Visit returns how far along the ray
  // (as a fraction of it) later leaves still matter; leaves entered beyond that are passed over.
  struct Visitor {
    virtual float Visit(const PhysicsCollider& collider, float reach) = 0;

   protected:
    ~Visitor() = default;
  };

  // Returns the leaf's number; the collider must outlive its leaf.
  int Insert(const PhysicsCollider& collider, const Bounds& bounds, float margin);
  void Remove(int leaf);
  // The leaf's new bounds; it is taken out and put back only when they leave its grown ones.
  void Move(int leaf, const Bounds& bounds, float margin);
  // Leaves entered by origin + t * delta, 0 <= t <= reach.
  void Raycast(Vec3 origin, Vec3 delta, float reach, Visitor& visitor) const;

  int LeafCount() const { return leaves_; }

 private:
  struct Node {
    Bounds box;
    int parent = -1;
    int child[2] = {-1, -1};  // both -1 in a leaf
    int height = 0;           // 0 for a leaf
    const PhysicsCollider* collider = nullptr;
    bool IsLeaf() const { return child[0] < 0; }
  };
  int Allocate();
  void Release(int node);
  void Attach(int leaf);
  void Detach(int leaf);
  void Relink(int above, int from, int to);
  void Refit(int node);  // from node up to the root: rotations, bounds and heights
  void Rotate(int node);

  std::vector<Node> nodes_;
  std::vector<int> free_;
  int root_ = -1;
  int leaves_ = 0;
};

}  // namespace engine
