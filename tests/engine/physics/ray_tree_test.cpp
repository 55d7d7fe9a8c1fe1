// The world's collider tree and the meshes' triangle trees, checked against testing everything.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>

#include "engine/physics/collider_tree.h"
#include "engine/physics/mesh_tree.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

// Entry of origin + t * delta, 0 <= t <= 1, into the box, or a negative number when it misses.
float SegmentEntry(const Bounds& b, Vec3 origin, Vec3 delta) {
  // Each axis narrows the stretch of t in which the segment is between the box's two planes. For a
  // box from x = 2 to 4, an origin at 0 and a delta of 8, that leaves 0.25 to 0.5, and the entry
  // is 0.25. A start inside the box gives 0.
  float enter = 0, leave = 1;
  const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {delta.x, delta.y, delta.z};
  const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
  for (int a = 0; a < 3; ++a) {
    // Without movement along this axis the division below would be by zero. The segment is between
    // the two planes for its whole length or not at all.
    if (d[a] == 0) {
      if (o[a] < lo[a] || o[a] > hi[a]) return -1;
      continue;
    }
    float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
    // With a negative delta the far plane is met first, so the two values are sorted before use.
    enter = std::max(enter, std::min(t1, t2));
    leave = std::min(leave, std::max(t1, t2));
  }
  return enter <= leave ? enter : -1;
}

// A negative amount shrinks the box. The smallest random box is 0.05 wide, so taking 1e-3 off each
// side cannot turn it inside out.
Bounds Grow(const Bounds& b, float by) { return {b.min - Vec3{by, by, by}, b.max + Vec3{by, by, by}}; }

// Leaves are real colliders only so the tree has something to hand back; their bounds are made up.
class ColliderTreeTest : public PhysicsTest {
 protected:
  // The value returned from Visit is the reach the tree goes on with. Returned unchanged, every
  // leaf along the ray is visited; returned shorter, the tree may skip leaves that start beyond
  // it.
  struct Visits : ColliderTree::Visitor {
    float Visit(const PhysicsCollider& c, float reach) override {
      seen.push_back(&c);
      if (!nearestFirst) return reach;
      float t = entry(c);  // as if each leaf were hit where the ray enters it
      return t >= 0 ? std::min(reach, t) : reach;
    }
    // Called only when nearestFirst is set, so the two have to be set together; calling an empty
    // std::function throws.
    std::function<float(const PhysicsCollider&)> entry;
    bool nearestFirst = false;
    // A list and not a set, so that a leaf visited twice shows up as a duplicate.
    std::vector<const PhysicsCollider*> seen;
  };

  Bounds RandomBox(std::mt19937& rng) {
    std::uniform_real_distribution<float> at(-20, 20), size(0.05f, 6);
    Vec3 lo{at(rng), at(rng), at(rng)};
    return {lo, lo + Vec3{size(rng), size(rng), size(rng)}};
  }
};

// A map of leaves and bounds is kept in step with the tree through every change, and each ray's
// visits are compared with a plain test of all the boxes in that map.
TEST_F(ColliderTreeTest, VisitsWhatTheRayEntersThroughInsertsMovesAndRemovals) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> at(-25, 25), unit(0, 1);
  ColliderTree tree;
  std::map<const PhysicsCollider*, std::pair<int, Bounds>> live;  // leaf and bounds
  std::vector<const PhysicsCollider*> spare;
  for (int i = 0; i < 300; ++i) spare.push_back(world.Get(Box({}, {1, 1, 1})));
  int checked = 0;
  for (int round = 0; round < 60; ++round) {
    // Mostly inserts early on, then a mix of moves and removals.
    for (int op = 0; op < 30; ++op) {
      float pick = unit(rng);
      // With no leaf in the tree an insert is forced, since the other two branches pick a random
      // entry and need at least one. When no spare collider is left, the map holds all 300.
      if ((pick < 0.5f || live.empty()) && !spare.empty()) {
        const PhysicsCollider* c = spare.back();
        spare.pop_back();
        Bounds b = RandomBox(rng);
        // A margin of 0 makes the tree keep the exact box. With a larger one it could rightly
        // visit leaves that the check below calls missed.
        live[c] = {tree.Insert(*c, b, 0.f), b};
      } else if (pick < 0.8f) {
        auto it = std::next(live.begin(), std::uniform_int_distribution<int>(0, int(live.size()) - 1)(rng));
        Bounds b = RandomBox(rng);
        tree.Move(it->second.first, b, 0.f);
        it->second.second = b;
      } else {
        auto it = std::next(live.begin(), std::uniform_int_distribution<int>(0, int(live.size()) - 1)(rng));
        tree.Remove(it->second.first);
        // Handed back, so the same collider can enter the tree again later under a new leaf.
        spare.push_back(it->first);
        live.erase(it);
      }
    }
    ASSERT_EQ(tree.LeafCount(), int(live.size()));
    for (int r = 0; r < 20; ++r) {
      Vec3 from{at(rng), at(rng), at(rng)}, to{at(rng), at(rng), at(rng)};
      // A delta of exactly 0 on one axis takes the special path for rays parallel to a box's
      // sides.
      if (r % 5 == 0) to.y = from.y;  // some rays flat along an axis
      Vec3 delta = to - from;
      Visits all;
      tree.Raycast(from, delta, 1.f, all);
      std::set<const PhysicsCollider*> seen(all.seen.begin(), all.seen.end());
      EXPECT_EQ(seen.size(), all.seen.size()) << "a leaf was visited twice";
      for (const auto& [c, leaf] : live) {
        // Rounding may go either way right at a box's surface.
        bool surely = SegmentEntry(Grow(leaf.second, -1e-3f), from, delta) >= 0;
        // A ray through the shrunk box must visit the leaf, and a ray that misses even the grown
        // one must not. In the thin shell between the two either answer is accepted.
        bool maybe = SegmentEntry(Grow(leaf.second, 1e-3f), from, delta) >= 0;
        if (surely) {
          EXPECT_TRUE(seen.count(c)) << "round " << round << " ray " << r;
        }
        if (!maybe) {
          EXPECT_FALSE(seen.count(c)) << "round " << round << " ray " << r;
        }
        checked += surely;
      }
      // Shortening the reach at each leaf still reaches the nearest one.
      Visits nearest;
      nearest.nearestFirst = true;
      nearest.entry = [&](const PhysicsCollider& c) { return SegmentEntry(live.at(&c).second, from, delta); };
      tree.Raycast(from, delta, 1.f, nearest);
      // Entries lie in 0..1, so 2 stands for a ray that enters no box.
      float expected = 2;
      for (const auto& [c, leaf] : live) {
        float t = SegmentEntry(leaf.second, from, delta);
        if (t >= 0) expected = std::min(expected, t);
      }
      float found = 2;
      // Farther leaves may be visited on the way, so only the smallest entry among them has to
      // match.
      for (const PhysicsCollider* c : nearest.seen)
        if (float t = nearest.entry(*c); t >= 0) found = std::min(found, t);
      if (expected <= 1) {
        EXPECT_NEAR(found, expected, 1e-4f);
      }
      // A shorter reach can only take leaves away, never add any.
      EXPECT_LE(nearest.seen.size(), all.seen.size());
    }
  }
  EXPECT_GT(checked, 200);  // the rays met plenty of boxes
}

TEST_F(ColliderTreeTest, MovesWithinTheMarginKeepTheLeafFindable) {
  ColliderTree tree;
  const PhysicsCollider& c = *world.Get(Box({}, {1, 1, 1}));
  // With a margin of 0.5 the tree's box runs from -0.5 to 1.5 on x, so the move to 0.3..1.3 stays
  // within it and the one to 5..6 does not.
  int leaf = tree.Insert(c, {{0, 0, 0}, {1, 1, 1}}, 0.5f);
  tree.Move(leaf, {{0.3f, 0, 0}, {1.3f, 1, 1}}, 0.5f);  // inside the grown box
  tree.Move(leaf, {{5, 0, 0}, {6, 1, 1}}, 0.5f);        // outside: put back there
  Visits v;
  // The ray drops from y = 10 to -10 through the last position, where the leaf must be. The second
  // ray drops through the first position, where nothing may be left behind.
  tree.Raycast({5.5f, 10, 0.5f}, {0, -20, 0}, 1.f, v);
  ASSERT_EQ(v.seen.size(), 1u);
  Visits none;
  tree.Raycast({0.5f, 10, 0.5f}, {0, -20, 0}, 1.f, none);
  EXPECT_TRUE(none.seen.empty());
}

// A world of mixed colliders against brute force: each collider alone in a world of its own, at the
// same pose, asked the same question.
class RayCrossCheckTest : public PhysicsTest {
 protected:
  // The same collider twice: once among all the others and once in a world of its own. That world
  // is held by pointer, so it stays at its address when the list grows. Removed items stay in the
  // list, marked, so that indices keep their meaning.
  struct Item {
    ColliderDesc desc;
    ColliderHandle handle;
    std::unique_ptr<PhysicsWorld> alone;
    ColliderHandle twin;
    bool removed = false;
  };

  void Add(ColliderDesc d, bool dynamic = false, bool kinematic = false) {
    Item item;
    item.desc = d;
    item.handle = world.CreateCollider(d);
    ASSERT_TRUE(item.handle.IsValid());
    // Only the collider in the shared world gets a body. Its twin never moves by itself and takes
    // its pose from SyncTwins.
    if (dynamic || kinematic) world.AttachRigidBody(item.handle, {1.f, kinematic, true});
    item.alone = std::make_unique<PhysicsWorld>();
    item.twin = item.alone->CreateCollider(d);
    items.push_back(std::move(item));
  }

  // Has to run after the last change of pose or enabled state and before BruteForce, or the twins
  // would answer for an older scene.
  void SyncTwins() {
    for (Item& it : items) {
      if (it.removed) continue;
      const PhysicsCollider& c = Get(it.handle);
      PhysicsCollider& twin = *it.alone->Get(it.twin);
      twin.SetPose(c.Position(), c.Rotation());
      twin.SetEnabled(c.IsEnabled());
    }
  }

  // The nearest hit over every collider alone, and every collider hit.
  std::optional<WorldHit> BruteForce(Vec3 o, Vec3 d, float reach, QueryFilter f, std::set<uint32_t>* all) {
    std::optional<WorldHit> best;
    for (Item& it : items) {
      if (it.removed) continue;
      std::optional<WorldHit> h = it.alone->Raycast(o, d, reach, f);
      if (!h) continue;
      // The twin's handle belongs to its own world, so it is replaced by the shared world's handle
      // before anything is compared.
      h->collider = it.handle;
      if (all) all->insert(it.handle.index);
      // The strict comparison keeps the first item on a tie, while the world may name another one;
      // the test allows for that.
      if (!best || h->distance < best->distance) best = h;
    }
    return best;
  }

  std::vector<Item> items;
};

TEST_F(RayCrossCheckTest, AgreesWithTestingEveryColliderWhileThingsMove) {
  std::mt19937 rng(21);
  std::uniform_real_distribution<float> at(-8, 8), unit(0, 1), angle(-180, 180);
  auto turn = [&] { return Quat::Euler(angle(rng), angle(rng), angle(rng)); };
  // The floor is item 0. The loops and random picks below start at 1, so it is never moved,
  // disabled or removed.
  Add(ColliderDesc::Box({}, {40, 1, 40}).At({0, -0.5f, 0}));
  for (int i = 0; i < 60; ++i) {
    ColliderDesc d;
    switch (i % 4) {
      case 0: d = ColliderDesc::Box({0.1f, 0, 0}, {0.3f + unit(rng), 0.3f + unit(rng), 0.3f + unit(rng)}); break;
      case 1: d = ColliderDesc::Sphere({}, 0.2f + unit(rng) * 0.6f); break;
      // This case gets i = 2, 6, 10 and so on, for which i % 3 runs through 2, 0 and 1, so
      // capsules lie along all three axes.
      case 2: d = ColliderDesc::Capsule({0, 0.2f, 0}, 0.2f + unit(rng) * 0.3f, 1.5f, i % 3); break;
      default:
        d = ColliderDesc::Mesh(CubeMesh());
        d.scale = {0.3f + unit(rng), 0.3f + unit(rng), 0.3f + unit(rng)};
    }
    d.At({at(rng), 0.5f + unit(rng) * 4, at(rng)}, turn()).OnLayer(i % 5).Trigger(i % 7 == 0);
    d.enabled = i % 11 != 0;
    // With i % 4 choosing the shape, this makes the spheres at i = 1, 13, 25, 37 and 49 dynamic.
    // The meshes at 3, 15, 27, 39 and 51 become kinematic.
    bool moving = d.shape != ShapeType::Mesh && i % 6 == 1;
    Add(d, moving, d.shape == ShapeType::Mesh && i % 6 == 3);
  }
  int hits = 0;
  for (int round = 0; round < 12; ++round) {
    // The simulation runs before the poses, flags and removals below are changed, so the rays see
    // those changes with no step in between.
    Steps(3);
    // Poses set between steps count at once, whatever kind of collider.
    for (size_t i = 1; i < items.size(); ++i) {
      if (items[i].removed || unit(rng) > 0.2f) continue;
      Get(items[i].handle).SetPose({at(rng), 0.5f + unit(rng) * 4, at(rng)}, turn());
    }
    if (round % 3 == 1) {
      // For 61 items this gives 1 to 59, and should rounding bring the product up to 59 the index
      // is 60, which is still in range.
      size_t i = 1 + static_cast<size_t>(unit(rng) * static_cast<float>(items.size() - 2));
      PhysicsCollider& c = Get(items[i].handle);
      if (!items[i].removed && !c.IsCharacter()) c.SetEnabled(!c.IsEnabled());
    }
    if (round % 4 == 2) {
      size_t i = 1 + static_cast<size_t>(unit(rng) * static_cast<float>(items.size() - 2));
      if (!items[i].removed) {
        world.RemoveCollider(items[i].handle);
        items[i].removed = true;
      }
    }
    SyncTwins();
    for (int r = 0; r < 60; ++r) {
      Vec3 o{at(rng), unit(rng) * 5, at(rng)};
      Vec3 d = Vec3{at(rng), at(rng) * 0.5f, at(rng)};
      float reach = r % 3 == 0 ? kInfinity : 2 + unit(rng) * 15;
      // A random mask lets each layer through about half the time; every fourth ray takes all
      // layers.
      QueryFilter f{uint32_t(rng()) | (r % 4 == 0 ? kAllLayers : 0u),
                    r % 2 ? QueryTriggers::Collide : QueryTriggers::Ignore};
      std::set<uint32_t> expectedAll;
      std::optional<WorldHit> expected = BruteForce(o, d, reach, f, &expectedAll);
      std::optional<WorldHit> got = world.Raycast(o, d, reach, f);
      ASSERT_EQ(got.has_value(), expected.has_value()) << "round " << round << " ray " << r;
      std::vector<WorldHit> all = world.RaycastAll(o, d, reach, f);
      std::set<uint32_t> gotAll;
      for (const WorldHit& h : all) gotAll.insert(h.collider.index);
      // The set drops duplicates, so equal sizes mean that no collider was listed twice.
      EXPECT_EQ(gotAll.size(), all.size()) << "one hit per collider";
      EXPECT_EQ(gotAll, expectedAll) << "round " << round << " ray " << r;
      if (!got) continue;
      ++hits;
      EXPECT_NEAR(got->distance, expected->distance, 1e-3f) << "round " << round << " ray " << r;
      if (got->collider != expected->collider) {
        // Only a tie may name another collider.
        std::optional<WorldHit> other = BruteForce(o, d, got->distance + 1e-3f, f, nullptr);
        EXPECT_NEAR(other->distance, got->distance, 1e-3f);
      }
      ASSERT_FALSE(all.empty());
      // The first entry of the full list must be the same collider that the single raycast chose,
      // ties included.
      EXPECT_EQ(all.front().collider.index, got->collider.index);
    }
  }
  EXPECT_GT(hits, 150);
}

// Rays and spheres through a soup of triangles find what casting at each triangle alone finds
// nearest: the tree's culling and ordering never lose a nearer hit, for any radius.
TEST(MeshTriangleTreeTest, CastsFindWhatTestingEachTriangleAloneFinds) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> coord(-6, 6), small(-1, 1);
  std::vector<Vec3> v;
  std::vector<uint32_t> idx;
  auto triangle = [&](Vec3 a, Vec3 b, Vec3 c) {
    for (Vec3 p : {a, b, c}) {
      idx.push_back(uint32_t(v.size()));
      v.push_back(p);
    }
  };
  for (int t = 0; t < 800; ++t) {
    Vec3 c{coord(rng), coord(rng), coord(rng)};
    // Here c is a corner of the triangle and not its middle; the other two lie within 1 of it on
    // each axis.
    triangle(c, c + Vec3{small(rng), small(rng), small(rng)}, c + Vec3{small(rng), small(rng), small(rng)});
  }
  // A pile of the same triangle, whose centres no split can part, and a big flat floor.
  for (int t = 0; t < 40; ++t) triangle({1, 1, 1}, {2, 1, 1}, {1, 2, 1});
  // This one triangle spans the whole soup, so its bounds overlap nearly everything, whichever way
  // the tree splits.
  triangle({-50, -7, -50}, {50, -7, -50}, {0, -7, 50});
  MeshTree tree;
  tree.Build(v, idx);
  // One tree for each of the 841 triangles. Each holds a single triangle, so there is nothing to
  // cull or order, and the position in this list serves as the triangle's number.
  std::vector<MeshTree> alone(idx.size() / 3);
  for (size_t t = 0; t < alone.size(); ++t)
    alone[t].Build(v, {idx[3 * t], idx[3 * t + 1], idx[3 * t + 2]});
  const float radii[] = {0.f, 0.05f, 0.4f, 2.f};  // 0: a ray
  for (float radius : radii) {
    SCOPED_TRACE(radius);
    // One call for both kinds of cast, so the big tree and the single ones are always asked in the
    // same way.
    auto cast = [&](const MeshTree& m, Vec3 from, Vec3 delta, float maxT, MeshTree::Hit& h) {
      return radius > 0 ? m.SphereCast(from, delta, radius, maxT, h) : m.Raycast(from, delta, maxT, h);
    };
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
      Vec3 from{coord(rng) * 3, coord(rng) * 3, coord(rng) * 3};
      Vec3 delta = Vec3{coord(rng), coord(rng), coord(rng)} - from;
      // A quarter of the casts have no movement along x and another quarter go straight down,
      // which makes some components exactly 0.
      if (i % 4 == 1) delta.x = 0;
      if (i % 4 == 2) delta = {0, -delta.Length(), 0};
      // Every third cast may use only half of its delta, so hits beyond the limit have to be
      // refused.
      float maxT = i % 3 ? 1.f : 0.5f;
      MeshTree::Hit nearest, h;
      int which = -1;
      for (size_t t = 0; t < alone.size(); ++t)
        if (cast(alone[t], from, delta, maxT, h) && (which < 0 || h.t < nearest.t)) {
          nearest = h;
          which = static_cast<int>(t);
        }
      MeshTree::Hit got;
      ASSERT_EQ(cast(tree, from, delta, maxT, got), which >= 0) << i;
      if (which < 0) continue;
      ++hits;
      // Compared exactly, without a tolerance: finding the triangle through a larger tree must not
      // change the arithmetic at all.
      EXPECT_EQ(got.t, nearest.t) << i;  // the same test on the same corners
      // The 40 equal triangles always tie. The loop above names the first of them and the tree may
      // name another, so point and normal are compared only when both chose the same one.
      if (got.triangle != which) continue;  // a tie
      EXPECT_EQ(got.point, nearest.point) << i;
      EXPECT_EQ(got.normal, nearest.normal) << i;
    }
    // Counted afresh for each radius, so none of the four can pass on misses alone.
    EXPECT_GT(hits, 100);
  }
}

}  // namespace
}  // namespace engine::testing
