// Our own ray and sphere casts (triangle trees, exact shape tests) checked against geometry and Bullet.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/closest_point.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

// One row of the ray table: a collider, a ray and the answer worked out by hand. A negative
// distance expects a miss, and then the normal is never read.
struct ShapeRayCase {
  const char* name;
  ColliderDesc desc;
  Vec3 origin;
  Vec3 direction;
  float distance;  // < 0: no hit
  Vec3 normal;
};

class ShapeRayTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeRayCase> {};

// The collider is alone in the world and is cast at straight after creation, with no step in
// between, so the query may not depend on the simulation having run.
TEST_P(ShapeRayTest, HitsWhereTheSurfaceIs) {
  const ShapeRayCase& c = GetParam();
  ColliderHandle h = world.CreateCollider(c.desc);
  std::optional<WorldHit> hit = world.Raycast(c.origin, c.direction);
  if (c.distance < 0) {
    EXPECT_FALSE(hit);
    return;
  }
  // ASSERT rather than EXPECT, because the lines below dereference the optional and must not run
  // when it is empty.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, h);
  EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
  // The length of the difference bounds all three components at once. A normal pointing into the
  // shape instead of out of it would be 2 away.
  EXPECT_LT(Distance(hit->normal, c.normal), 1e-3f);
}

ColliderDesc Cube() { return ColliderDesc::Mesh(CubeMesh()); }

// Half the diagonal of a 2 x 2 square. The box turned by 45 degrees has an edge at x = -1.414, so
// a ray from x = -5 meets it after 5 - 1.414 = 3.586.
const float kRoot2 = std::sqrt(2.f);

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeRayTest,
    ::testing::Values(
        ShapeRayCase{"Sphere", ColliderDesc::Sphere({0, 1, 0}, 1).At({5, 0, 0}), {0, 1, 0}, {1, 0, 0}, 4, {-1, 0, 0}},
        ShapeRayCase{"ScaledSphere", [] { auto d = ColliderDesc::Sphere({}, 1).At({5, 0, 0}); d.scale = {1, 3, 2}; return d; }(),
                     {0, 0, 0}, {1, 0, 0}, 2, {-1, 0, 0}},
        ShapeRayCase{"SphereMissed", ColliderDesc::Sphere({}, 1).At({5, 0, 0}), {0, 1.01f, 0}, {1, 0, 0}, -1, {}},
        ShapeRayCase{"CapsuleSide", ColliderDesc::Capsule({}, 0.5f, 3, 1).At({0, 0, 4}), {0, 0.9f, 0}, {0, 0, 1}, 3.5f, {0, 0, -1}},
        ShapeRayCase{"CapsuleCap", ColliderDesc::Capsule({}, 0.5f, 3, 1).At({0, 0, 4}), {0, 10, 4}, {0, -1, 0}, 8.5f, {0, 1, 0}},
        ShapeRayCase{"CapsuleAlongX", ColliderDesc::Capsule({}, 0.5f, 3, 0), {-9, 0, 0}, {1, 0, 0}, 7.5f, {-1, 0, 0}},
        ShapeRayCase{"CapsuleTurned", ColliderDesc::Capsule({}, 0.5f, 3, 1).At({}, Quat::Euler(0, 0, 90)), {9, 0, 0},
                     {-1, 0, 0}, 7.5f, {1, 0, 0}},
        ShapeRayCase{"TurnedBoxCorner", ColliderDesc::Box({}, {2, 2, 2}).At({}, Quat::Euler(0, 45, 0)), {-5, 0, 0},
                     {1, 0, 0}, 5 - kRoot2, {-1 / kRoot2, 0, 1 / kRoot2}},
        ShapeRayCase{"BoxWithCentre", ColliderDesc::Box({0, 0, 2}, {1, 1, 1}), {0, 0, -5}, {0, 0, 1}, 6.5f, {0, 0, -1}},
        ShapeRayCase{"MeshCubeFace", Cube().At({0, 0, 5}), {0.3f, 0.2f, 0}, {0, 0, 1}, 4, {0, 0, -1}},
        ShapeRayCase{"MeshCubeFromBelow", Cube().At({0, 5, 0}), {0.5f, 0, 0.5f}, {0, 1, 0}, 4, {0, -1, 0}},
        ShapeRayCase{"ScaledMeshCube", [] { auto d = Cube().At({0, 0, 10}); d.scale = {1, 1, 4}; return d; }(),
                     {0, 0, 0}, {0, 0, 1}, 6, {0, 0, -1}}),
    [](const ::testing::TestParamInfo<ShapeRayCase>& test) { return std::string(test.param.name); });

// Meshes are cast first and Bullet is asked only about the stretch before their hit; what Bullet
// finds there must still be measured along the whole cast.
TEST_F(PhysicsTest, PrimitiveInFrontOfMeshIsMeasuredAlongWholeCast) {
  ColliderDesc floor = ColliderDesc::Mesh(CubeMesh()).At({0, -10, 0});
  floor.scale = {10, 10, 10};
  world.CreateCollider(floor);  // top at y = 0
  ColliderHandle crate = Box({0, 0.5f, 0}, {1, 1, 1});
  ColliderHandle ball = world.CreateCollider(ColliderDesc::Sphere({}, 0.5f).At({3, 0.5f, 0}));

  // The crate's top is at y = 1, so the sphere's centre stops at 1.25, after 3.75. The floor alone
  // would stop it after 4.75. A fraction found on that shorter stretch, about 0.79 here, must not
  // be read as a fraction of the whole cast.
  std::optional<WorldHit> sphere = world.SphereCast({0, 5, 0}, 0.25f, Vec3::Down());
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->collider, crate);
  EXPECT_NEAR(sphere->distance, 5 - 1 - 0.25f, 1e-3f);
  // This ray passes beside the crate, which ends at x = 0.5, and meets the ball's top at y = 1
  // before the floor at y = 0: 4 and not 5.
  std::optional<WorldHit> ray = world.Raycast({3, 5, 0}, Vec3::Down());
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray->collider, ball);
  EXPECT_NEAR(ray->distance, 4.f, 1e-4f);
}

// Bullet's own casts at the same triangles are the reference for our tree.
class MeshTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The seed is fixed, so the triangle or cast number in a failure message can be found again on
    // the next run.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-5, 5), small(-0.8f, 0.8f);
    std::vector<Vec3> v;
    std::vector<uint32_t> idx;
    for (int t = 0; t < 400; ++t) {
      Vec3 centre{coord(rng), coord(rng), coord(rng)};
      for (int k = 0; k < 3; ++k) {
        // The index is taken before the push, so it names the corner about to be added. No two
        // triangles share a corner.
        idx.push_back(uint32_t(v.size()));
        v.push_back(centre + Vec3{small(rng), small(rng), small(rng)});
      }
    }
    mesh = TriangleMesh::Create(v, idx);
    ours.CreateCollider(ColliderDesc::Mesh(mesh));
    // The shape comes from the same TriangleMesh that our world was given, so both sides hold the
    // same triangles and a difference can only come from the casts.
    object.setCollisionShape(mesh->BulletShape());
    bullet.addCollisionObject(&object);
    bullet.updateAabbs();
  }
  // A start well outside the soup and an end on the far side, through a random point inside it.
  std::pair<Vec3, Vec3> Segment(std::mt19937& rng) {
    std::uniform_real_distribution<float> coord(-5, 5), angle(0, 2 * kPi), up(-1, 1);
    // An even height in -1..1 with an even angle around the y axis spreads the directions evenly
    // over the sphere; r keeps the vector at length 1.
    float a = angle(rng), y = up(rng), r = std::sqrt(1 - y * y);
    Vec3 dir{r * std::cos(a), y, r * std::sin(a)};
    Vec3 through{coord(rng), coord(rng), coord(rng)};
    // The inner point is at most 5 * 1.732 = 8.66 from the origin, so both ends are at least 11.34
    // away, while no triangle corner lies farther out than 5.8 * 1.732 = 10.05. The segment is
    // always 40 long.
    return {through - dir * 20.f, through + dir * 20.f};
  }

  std::shared_ptr<const TriangleMesh> mesh;
  PhysicsWorld ours;
  // Members are built in the order they are declared: the dispatcher reads the configuration, and
  // the collision world is handed pointers to all three, so it has to come after them.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld bullet{&dispatcher, &broadphase, &config};
  btCollisionObject object;
};

TEST_F(MeshTreeTest, RaysAgreeWithBullet) {
  std::mt19937 rng(5);
  int hits = 0;
  for (int i = 0; i < 300; ++i) {
    auto [from, to] = Segment(rng);
    btCollisionWorld::ClosestRayResultCallback reference(ToBt(from), ToBt(to));
    bullet.rayTest(ToBt(from), ToBt(to), reference);
    // The direction is 40 long and not normalised. The reach is passed separately in world units,
    // so that our ray ends where Bullet's segment does.
    std::optional<WorldHit> hit = ours.Raycast(from, to - from, Distance(from, to));
    // The triangles face at random, and Bullet's ray callback does not drop back faces unless told
    // to, so ours must hit them from both sides to agree.
    ASSERT_EQ(hit.has_value(), reference.hasHit()) << i;
    if (!hit) continue;
    ++hits;
    // Bullet gives the hit as a fraction of the segment: 0.4 of 40 units is a distance of 16.
    EXPECT_NEAR(hit->distance, reference.m_closestHitFraction * Distance(from, to), 1e-3f) << i;
  }
  EXPECT_GT(hits, 100);  // the soup is dense enough that most rays meet it
}

TEST_F(MeshTreeTest, SphereCastsAgreeWithBullet) {
  std::mt19937 rng(9);
  btSphereShape sphere(0.3f);
  int hits = 0;
  for (int i = 0; i < 200; ++i) {
    auto [from, to] = Segment(rng);
    btCollisionWorld::ClosestConvexResultCallback reference(ToBt(from), ToBt(to));
    bullet.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                           btTransform(btQuaternion::getIdentity(), ToBt(to)), reference);
    std::optional<WorldHit> hit = ours.SphereCast(from, 0.3f, to - from, Distance(from, to));
    ASSERT_EQ(hit.has_value(), reference.hasHit()) << i;
    if (!hit) continue;
    ++hits;
    // Bullet's convex cast stops up to a few millimetres short; ours solves the contact exactly.
    EXPECT_NEAR(hit->distance, reference.m_closestHitFraction * Distance(from, to), 1e-2f) << i;
    // The contact lies on the sphere where it stopped.
    EXPECT_NEAR(Distance(hit->point, from + (to - from).Normalized() * hit->distance), 0.3f, 2e-3f) << i;
  }
  // Two casts that both miss also agree, so without a minimum of hits the test could pass without
  // ever comparing a distance.
  EXPECT_GT(hits, 100);
}

// Overlaps test meshes through our tree: every triangle nearer than the radius counts, whatever the
// mesh's pose and even scale, and nothing farther does. Bullet's contact test is the second witness.
TEST_F(MeshTreeTest, SphereOverlapsAgreeWithTrianglesAndBullet) {
  struct Pose {
    const char* name;
    Vec3 position;
    Quat rotation;
    float scale;
  };
  const Pose poses[] = {{"plain", {}, Quat::Identity(), 1},
                        {"moved, turned and scaled", {3, -1, 2}, Quat::Euler({20, 70, -10}), 1.7f}};
  std::uniform_real_distribution<float> coord(-7, 7), size(0.05f, 1.5f);
  for (const Pose& pose : poses) {
    PhysicsWorld world;
    ColliderDesc desc = ColliderDesc::Mesh(mesh).At(pose.position, pose.rotation);
    desc.scale = {pose.scale, pose.scale, pose.scale};
    world.CreateCollider(desc);
    // Bullet keeps plain pointers to shapes and objects, so the object and the scaled shape are
    // declared before the collision world that uses them and outlive it.
    btCollisionObject placed;
    placed.setCollisionShape(mesh->BulletShape());
    btScaledBvhTriangleMeshShape scaled(mesh->BulletShape(), btVector3(pose.scale, pose.scale, pose.scale));
    // The wrapper scales the mesh's own shape without changing it, which matters because the
    // fixture and the other pose use that shape too.
    if (pose.scale != 1) placed.setCollisionShape(&scaled);
    placed.setWorldTransform(ToBt(pose.position, pose.rotation));
    btDbvtBroadphase ownBroadphase;  // the fixture's holds its unmoved mesh
    btCollisionWorld reference{&dispatcher, &ownBroadphase, &config};
    reference.addCollisionObject(&placed);
    reference.updateAabbs();
    // Seeded again for each pose, so both are asked about the same centres and radii.
    std::mt19937 rng(3);
    int touching = 0, apart = 0;
    for (int i = 0; i < 400; ++i) {
      Vec3 centre{coord(rng), coord(rng), coord(rng)};
      float radius = size(rng);
      float nearest = kInfinity;
      for (size_t t = 0; t < mesh->Indices().size(); t += 3) {
        Vec3 corner[3];
        // Corners are scaled first, then turned, then moved. Another order would put them
        // elsewhere than the collider's triangles.
        for (int k = 0; k < 3; ++k)
          corner[k] = pose.position + pose.rotation * (mesh->Vertices()[mesh->Indices()[t + k]] * pose.scale);
        nearest = std::min(nearest, Distance(centre, ClosestPointOnTriangle(centre, corner[0], corner[1], corner[2])));
      }
      if (std::abs(nearest - radius) < 1e-3f) continue;  // too close to call in floats
      const bool expected = nearest < radius;
      (expected ? touching : apart) += 1;
      EXPECT_EQ(world.CheckSphere(centre, radius), expected) << pose.name << " " << i;
      // The mesh is one collider, so it is listed once however many of its triangles touch the
      // sphere.
      EXPECT_EQ(world.OverlapSphere(centre, radius).size(), expected ? 1u : 0u) << pose.name << " " << i;

      struct Contacts : btCollisionWorld::ContactResultCallback {
        bool any = false;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
          // Bullet may also report points that are still slightly apart, with a positive distance;
          // only touching or sunk-in ones count.
          any |= cp.getDistance() <= 0;
          return 0;
        }
      } contacts;
      btSphereShape sphere(radius);
      btCollisionObject probe;
      probe.setCollisionShape(&sphere);
      // The probe is never added to the collision world; contactTest takes it from outside and
      // tests it against what is there.
      probe.setWorldTransform(ToBt(centre, Quat::Identity()));
      reference.contactTest(&probe, contacts);
      EXPECT_EQ(contacts.any, expected) << pose.name << " " << i;
    }
    // Both answers must come up often, or a query that always said yes or always said no could
    // pass.
    EXPECT_GT(touching, 50) << pose.name;
    EXPECT_GT(apart, 50) << pose.name;
  }
}

// Box colliders go through Bullet's sweep, mesh ones through ours: the same cube must answer alike.
struct SweepCase {
  const char* name;
  Vec3 origin;
  Vec3 direction;
  float tolerance;  // Bullet rounds box edges by its margin
};

class BoxAndMeshSweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(BoxAndMeshSweepTest, SameCubeSameAnswer) {
  const SweepCase& c = GetParam();
  // One world for each solid, so that neither cast can meet the other's cube.
  PhysicsWorld boxWorld, meshWorld;
  boxWorld.CreateCollider(ColliderDesc::Box({}, {2, 2, 2}));
  meshWorld.CreateCollider(Cube());
  std::optional<WorldHit> a = boxWorld.SphereCast(c.origin, 0.5f, c.direction, 20.f);
  std::optional<WorldHit> b = meshWorld.SphereCast(c.origin, 0.5f, c.direction, 20.f);
  // When both miss, as in GrazingMiss, there is nothing left to compare: a sphere of radius 0.5 at
  // y = 1.6 reaches down to 1.1, above the cube's top at 1.
  ASSERT_EQ(a.has_value(), b.has_value());
  if (!a) return;
  EXPECT_NEAR(a->distance, b->distance, c.tolerance);
  // Near a rounded edge the normal swings much faster than the distance changes. A tolerance of
  // 0.02 allows a difference of 0.4, about 23 degrees, while a face case allows only 0.02.
  EXPECT_LT(Distance(a->normal, b->normal), 20 * c.tolerance);
}

// Directions are not unit length. In FaceAtAngle the centre has to go from z = -6 to -1.5, which
// takes 4.5 * 1.01 = 4.545 along the ray and lands at x = -0.55, y = 0.55, well within the face.
INSTANTIATE_TEST_SUITE_P(Directions, BoxAndMeshSweepTest,
                         ::testing::Values(SweepCase{"Face", {0.2f, 0.3f, -6}, {0, 0, 1}, 1e-3f},
                                           SweepCase{"FaceAtAngle", {-1, 1, -6}, {0.1f, -0.1f, 1}, 1e-3f},
                                           SweepCase{"EdgeAtAngle", {-4, 1, -6}, {0.5f, -0.1f, 1}, 0.02f},
                                           SweepCase{"Edge", {-6, 0, -6}, {1, 0, 1}, 0.02f},
                                           SweepCase{"Corner", {-6, -6, -6}, {1, 1, 1}, 0.03f},
                                           SweepCase{"GrazingMiss", {-6, 1.6f, 0}, {1, 0, 0}, 1e-3f},
                                           SweepCase{"StartsTouching", {0, 0, -1.4f}, {0, 0, 1}, 1e-3f}),
                         [](const ::testing::TestParamInfo<SweepCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace engine::testing
