/*
 * Checks the world's queries against answers worked out by hand: nearest and complete raycasts,
 * sphere casts, sphere overlaps and closest points. Each test builds a few colliders through the
 * fixture and queries them at once; no simulation step is run, so a new, disabled or removed
 * collider has to count immediately. Tables of cases feed the parameterised tests, and their
 * numbers follow from the sizes and poses of the shapes. The layer mask and trigger setting are
 * tried on both ray and overlap queries.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

// Along +z from the origin: a disabled box, a trigger on layer 2, a box on layer 1 and one far off on layer 0.
class RayScene : public PhysicsTest {
 protected:
  void SetUp() override {
    // The disabled box is the closest thing on the ray, with its face at z = 0.5, so a query that
    // overlooked the flag would return it first.
    Get(disabled = Box({0, 0, 1}, {1, 1, 1})).SetEnabled(false);
    trigger = world.CreateCollider(ColliderDesc::Box({}, {1, 1, 1}).At({0, 0, 3}).Trigger().OnLayer(2));
    near = Box({0, 0, 5}, {1, 1, 1}, 1);
    far = Box({0, 0, 1000}, {1, 1, 1}, 0);
  }
  ColliderHandle disabled, trigger, near, far;
};

// Here expected is an index into the list of handles in the test body, so the two must keep the
// same order. Bit n of the mask lets layer n through.
struct RayCase {
  const char* name;
  uint32_t mask;
  float maxDistance;
  QueryTriggers triggers;
  int expected;  // 0 nothing, 1 trigger, 2 near, 3 far
  float distance;
};

class RaycastTest : public RayScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, HonoursMaskDistanceAndTriggers) {
  const RayCase& c = GetParam();
  // The direction has length 2, yet distances and the limit are in world units: the near box is
  // reported at 4.5, not at 2.25.
  std::optional<WorldHit> hit = world.Raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, {c.mask, c.triggers});
  if (c.expected == 0) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  // Entry 0 is an empty handle that only fills the place; cases expecting nothing have already
  // returned.
  ColliderHandle want[] = {{}, trigger, near, far};
  EXPECT_EQ(hit->collider, want[c.expected]);
  // The tolerance grows with the distance, since floats get coarser far out: 0.0045 for the near
  // box and about 1 for the one at 999.5.
  EXPECT_NEAR(hit->distance, c.distance, 1e-3f * c.distance);
  EXPECT_NEAR(hit->point.z, c.distance, 1e-3f * c.distance);
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(RayCase{"AllHitsTrigger", kAllLayers, kInfinity, QueryTriggers::Collide, 1, 2.5f},
                      RayCase{"IgnoringTriggers", kAllLayers, kInfinity, QueryTriggers::Ignore, 2, 4.5f},
                      RayCase{"MaskSkipsNear", 1u << 0 | 1u << 2, kInfinity, QueryTriggers::Ignore, 3, 999.5f},
                      RayCase{"OnlyLayerZeroFarAway", 1u << 0, kInfinity, QueryTriggers::Collide, 3, 999.5f},
                      RayCase{"TooShortForNear", 1u << 1, 4.4f, QueryTriggers::Collide, 0, 0},
                      RayCase{"JustLongEnough", 1u << 1, 4.6f, QueryTriggers::Collide, 2, 4.5f},
                      RayCase{"TooShortForTrigger", kAllLayers, 2.4f, QueryTriggers::Collide, 0, 0},
                      RayCase{"EmptyMask", 0u, kInfinity, QueryTriggers::Collide, 0, 0},
                      RayCase{"TriggerLayerButIgnored", 1u << 2, kInfinity, QueryTriggers::Ignore, 0, 0},
                      RayCase{"LayerZeroFinite", 1u << 0, 500.f, QueryTriggers::Collide, 0, 0}),
    [](const ::testing::TestParamInfo<RayCase>& test) { return std::string(test.param.name); });

TEST_F(RayScene, RaycastAllListsEachColliderOnceNearestFirst) {
  std::vector<WorldHit> hits = world.RaycastAll({0, 0, 0}, Vec3::Forward());
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, trigger);
  EXPECT_EQ(hits[1].collider, near);
  EXPECT_EQ(hits[2].collider, far);
  EXPECT_NEAR(hits[1].distance, 4.5f, 1e-3f);

  // The reach of 100 drops the far box and the filter drops the trigger, so only the near box is
  // left.
  hits = world.RaycastAll({0, 0, 0}, Vec3::Forward(), 100.f, {kAllLayers, QueryTriggers::Ignore});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, near);
}

// Rays without a direction, with a NaN in them or with a negative reach must come back empty
// rather than fail or hit something.
TEST_F(RayScene, BadRaysFindNothing) {
  EXPECT_FALSE(world.Raycast({0, 0, 0}, Vec3::Zero()));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, std::nanf("")}));
  EXPECT_FALSE(world.Raycast({std::nanf(""), 0, 0}, Vec3::Forward()));
  EXPECT_FALSE(world.Raycast({0, 0, 0}, Vec3::Forward(), -1.f));
  EXPECT_FALSE(world.Raycast({0, 0, 5}, Vec3::Forward(), 2.f));  // starts inside `near`
  EXPECT_TRUE(world.RaycastAll({0, 0, 0}, Vec3::Zero()).empty());
}

TEST_F(PhysicsTest, SphereCastIgnoresCollidersItStartsInside) {
  // This box spans z = 0.05 to 0.55, so the sphere of radius 0.5 at the origin already overlaps it
  // and the cast has to go on to the next one.
  ColliderHandle around = Box({0, 0, 0.3f}, {2, 2, 0.5f});
  ColliderHandle ahead = Box({0, 0, 5}, {2, 2, 1});
  std::optional<WorldHit> hit = world.SphereCast({0, 0, 0}, 0.5f, Vec3::Forward());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, ahead);
  // The far box starts at z = 4.5. The sphere's centre stops a radius short of that, at 4, while
  // the contact point lies on the face itself.
  EXPECT_NEAR(hit->distance, 4.f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);

  // From outside, the same box is the first hit.
  hit = world.SphereCast({0, 0, -3}, 0.5f, Vec3::Forward());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, around);
  // The face is at z = 0.3 - 0.25 = 0.05, which is 3.05 from the start; less the radius, that
  // makes 2.55.
  EXPECT_NEAR(hit->distance, 3.f - 0.25f + 0.3f - 0.5f, 1e-3f);

  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, Vec3::Forward(), 3.f));
  EXPECT_FALSE(world.SphereCast({0, 0, 0}, 0.5f, Vec3::Forward(), kInfinity, {1u << 4}));
}

// A 10 x 10 quad on the ground, texture coordinates running 0..1 along x and z.
std::shared_ptr<const TriangleMesh> GroundQuad() {
  // Both triangles are wound so that the cross product of their edges points up, matching the
  // upward normal the test expects.
  return TriangleMesh::Create({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, {0, 2, 1, 0, 3, 2},
                              {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

struct UvCase {
  const char* name;
  Vec3 position;
  Quat rotation;
  Vec3 scale;
  Vec3 rayOrigin;  // cast straight down
  Vec2 uv;
};

class TextureCoordTest : public PhysicsTest, public ::testing::WithParamInterface<UvCase> {};

TEST_P(TextureCoordTest, RayHitOnMeshGivesTextureCoordinate) {
  const UvCase& c = GetParam();
  // The ray is given in world space, so the coordinate comes out right only if the hit is taken
  // back through position, rotation and scale.
  ColliderDesc d = ColliderDesc::Mesh(GroundQuad()).At(c.position, c.rotation);
  d.scale = c.scale;
  ColliderHandle mesh = world.CreateCollider(d);
  std::optional<WorldHit> hit = world.Raycast(c.rayOrigin, Vec3::Down());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, mesh);
  EXPECT_GE(hit->triangleIndex, 0);
  EXPECT_NEAR(hit->textureCoord.x, c.uv.x, 1e-3f);
  EXPECT_NEAR(hit->textureCoord.y, c.uv.y, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.f, 1e-4f);
}

// On the unmoved quad the coordinate is x / 10 and z / 10. Scaled divides by the scale first: 5 /
// 2 / 10 = 0.25 and 15 / 3 / 10 = 0.5. Turned by 90 degrees, local x runs along world -z and local
// z along world x, so world (2.5, -7.5) is local (7.5, 2.5).
INSTANTIATE_TEST_SUITE_P(
    Poses, TextureCoordTest,
    ::testing::Values(UvCase{"AsBuilt", {}, Quat::Identity(), {1, 1, 1}, {2.5f, 5, 7.5f}, {0.25f, 0.75f}},
                      UvCase{"OtherTriangle", {}, Quat::Identity(), {1, 1, 1}, {9, 5, 1}, {0.9f, 0.1f}},
                      UvCase{"Moved", {100, -2, 0}, Quat::Identity(), {1, 1, 1}, {101, 5, 5}, {0.1f, 0.5f}},
                      UvCase{"Turned", {}, Quat::Euler(0, 90, 0), {1, 1, 1}, {2.5f, 5, -7.5f}, {0.75f, 0.25f}},
                      UvCase{"Scaled", {}, Quat::Identity(), {2, 1, 3}, {5, 5, 15}, {0.25f, 0.5f}}),
    [](const ::testing::TestParamInfo<UvCase>& test) { return std::string(test.param.name); });

TEST_F(PhysicsTest, OverlapSphereFindsTouchingCollidersByMask) {
  ColliderHandle a = Box({1, 0, 0}, {1, 1, 1}, 0);
  ColliderHandle b = Box({-1.2f, 0, 0}, {1, 1, 1}, 3);
  ColliderHandle volume = Trigger({0, 1.2f, 0}, {1, 1, 1});
  Box({5, 0, 0}, {1, 1, 1});
  Get(Box({0, -1, 0}, {1, 1, 1})).SetEnabled(false);

  auto has = [](const std::vector<ColliderHandle>& v, ColliderHandle h) {
    return std::find(v.begin(), v.end(), h) != v.end();
  };
  // Faces at 0.5, 0.7 and 0.7 from the origin are within the radius. The box at x = 5 is too far
  // away, and the disabled one is near enough but must not be listed.
  std::vector<ColliderHandle> all = world.OverlapSphere({0, 0, 0}, 1.f);
  EXPECT_EQ(all.size(), 3u);
  EXPECT_TRUE(has(all, a) && has(all, b) && has(all, volume));
  std::vector<ColliderHandle> solid = world.OverlapSphere({0, 0, 0}, 1.f, {1u << 3, QueryTriggers::Ignore});
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_EQ(solid[0], b);

  EXPECT_TRUE(world.CheckSphere({0, 0, 0}, 1.f, {1u << 0, QueryTriggers::Ignore}));
  // The closest face is 0.5 away, so a radius of 0.4 touches nothing. A negative radius below
  // finds nothing either.
  EXPECT_FALSE(world.CheckSphere({0, 0, 0}, 0.4f));
  EXPECT_FALSE(world.CheckSphere({0, 0, 0}, -1.f));
}

struct ClosestCase {
  const char* name;
  ColliderDesc desc;
  Vec3 point;
  Vec3 expected;
};

class ClosestPointTest : public PhysicsTest, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPointTest, FindsNearestPointOfShape) {
  const ClosestCase& c = GetParam();
  ColliderHandle h = world.CreateCollider(c.desc);
  std::optional<Vec3> p = world.ClosestPoint(h, c.point);
  ASSERT_TRUE(p);
  EXPECT_LT(Distance(*p, c.expected), 1e-3f) << p->x << " " << p->y << " " << p->z;
  // The handle stays valid when its collider is disabled, but the query must then answer with
  // nothing.
  Get(h).SetEnabled(false);
  EXPECT_FALSE(world.ClosestPoint(h, c.point));
}

// A closed 4 x 4 room of walls 3 high, as level geometry comes: triangles only.
ColliderDesc Room() {
  std::vector<Vec3> v = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2},
                         {-2, 3, -2}, {2, 3, -2}, {2, 3, 2}, {-2, 3, 2}};
  // Four walls and a floor: ten triangles over eight shared corners, with none across the top.
  std::vector<uint32_t> i = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7, 0, 2, 1, 0, 3, 2};
  return ColliderDesc::Mesh(TriangleMesh::Create(v, i));
}

// A point inside a box is its own closest point. The room is only triangles and has no inside, so
// a point within it goes to the nearest surface: from x = 1.5 to the wall at x = 2, and from a
// height of 0.2 down to the floor.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPointTest,
    ::testing::Values(
        ClosestCase{"BoxOutside", ColliderDesc::Box({}, {2, 2, 2}).At({10, 0, 0}), {15, 0.5f, 0}, {11, 0.5f, 0}},
        ClosestCase{"BoxInside", ColliderDesc::Box({}, {2, 2, 2}).At({10, 0, 0}), {10.5f, 0.2f, 0}, {10.5f, 0.2f, 0}},
        ClosestCase{"TurnedBoxCorner",
                    ColliderDesc::Box({}, {2, 2, 2}).At({}, Quat::Euler(0, 45, 0)),
                    {5, 0, 0},
                    {std::sqrt(2.f), 0, 0}},
        ClosestCase{"BoxWithCentre", ColliderDesc::Box({0, 2, 0}, {2, 2, 2}), {0, 10, 0}, {0, 3, 0}},
        ClosestCase{"Sphere", ColliderDesc::Sphere({1, 0, 0}, 2), {1, 0, 10}, {1, 0, 2}},
        ClosestCase{"CapsuleSide", ColliderDesc::Capsule({}, 0.5f, 3, 1), {4, 0.5f, 0}, {0.5f, 0.5f, 0}},
        ClosestCase{"CapsuleEnd", ColliderDesc::Capsule({}, 0.5f, 3, 0), {10, 0, 0}, {1.5f, 0, 0}},
        ClosestCase{"RoomWallFromInside", Room(), {1.5f, 1, 0}, {2, 1, 0}},
        ClosestCase{"RoomFloorFromInside", Room(), {0, 0.2f, 0.5f}, {0, 0, 0.5f}},
        ClosestCase{"RoomCornerFromOutside", Room(), {40, 10, 40}, {2, 3, 2}}),
    [](const ::testing::TestParamInfo<ClosestCase>& test) { return std::string(test.param.name); });

TEST_F(PhysicsTest, ClosestPointOfStaleHandleIsNothing) {
  ColliderHandle h = Box({}, {1, 1, 1});
  world.RemoveCollider(h);
  // The new box may take the place the removed one left. The old handle must still lead to nothing
  // and not to the newcomer.
  ColliderHandle reused = Box({5, 0, 0}, {1, 1, 1});
  EXPECT_EQ(world.Get(h), nullptr);
  EXPECT_NE(world.Get(reused), nullptr);
  EXPECT_FALSE(world.ClosestPoint(h, {}));
}

}  // namespace
}  // namespace engine::testing
