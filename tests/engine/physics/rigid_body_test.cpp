/*
 * Runs small scenes in the fixture's world to check how rigid bodies fall, rest, sleep, take
 * forces and collide. A test places colliders, attaches bodies to them, steps the world by kStep,
 * then reads the pose through the collider's handle and the speed through the RigidBody. The
 * expected numbers follow from the shapes' sizes, a gravity of 9.81 and a step of 0.02 s, so a
 * change to the fixture's defaults shifts many of them.
 */
#include "engine/physics/rigid_body.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, BodyFallsAndRestsOnFloor) {
  Floor();
  RigidBody* ball = DynamicSphere({0, 3, 0});
  Steps(150);
  // The centre of a ball of radius 0.5 rests at 0.5. The 2.5 m drop takes about 0.7 s of the 3 s
  // simulated, which leaves time to settle.
  EXPECT_NEAR(Get(ball->GetCollider()).Position().y, 0.5f, 0.02f);
  EXPECT_LT(ball->Velocity().Length(), 0.05f);
}

// A spoon-thin box falls farther in one step than it is thick; it still lands on a floor of
// triangles instead of passing through (from table height and from much higher).
TEST_F(PhysicsTest, AThinThingFallingFastLandsOnAMeshFloor) {
  // Has to be set before Floor(), which builds the floor. The spoon stays a box, as it is created
  // directly in the world.
  boxesAsMeshes = true;
  Floor();
  for (float height : {0.9f, 6.f}) {
    // The box is 0.03 thick, so it rests at 0.015. From 0.9 it lands at about 4.2 m/s, or 0.08 per
    // step; from 6 at about 10.8 m/s, or 0.22 per step.
    ColliderHandle h = world.CreateCollider(ColliderDesc::Box({}, {0.05f, 0.03f, 0.3f}).At({0, height, 0}));
    RigidBody* spoon = world.AttachRigidBody(h);
    Steps(200);
    EXPECT_NEAR(Get(h).Position().y, 0.015f, 0.02f) << "dropped from " << height;
    world.RemoveCollider(spoon->GetCollider());
  }
}

TEST_F(PhysicsTest, ExplosionPushesAwayAndUpWithFallOff) {
  Floor();
  RigidBody* near = DynamicSphere({2, 0.5f, 0});
  RigidBody* far = DynamicSphere({4, 0.5f, 3});
  RigidBody* outside = DynamicSphere({9, 0.5f, 0});
  Steps(10);
  Vec3 centre{0, 0.5f, 0};
  // Taken after settling and just before the blast, so the exact comparison below sees only what
  // the blast did. The outside ball's nearest point is 8.5 away, beyond the radius of 6.
  Vec3 untouched = outside->Velocity();
  for (RigidBody* b : {near, far, outside}) b->AddExplosionForce(10.f, centre, 6.f, 1.f, ForceMode::Impulse);

  // No step runs before these checks: an impulse has to show in Velocity() at once. The centre is
  // level with the balls, so the upward part comes from the lift argument of 1.
  EXPECT_GT(near->Velocity().x, 0.f);
  EXPECT_GT(near->Velocity().y, 0.f);
  EXPECT_GT(far->Velocity().z, 0.f);
  EXPECT_GT(near->Velocity().Length(), far->Velocity().Length());
  // Fall-off is measured to the closest point of the collider: 1.5 of 6 for the near ball.
  EXPECT_NEAR(near->Velocity().Length(), 10.f * (1.f - 1.5f / 6.f), 1e-3f);
  EXPECT_EQ(outside->Velocity(), untouched);

  Steps(5);
  EXPECT_GT(Get(near->GetCollider()).Position().y, 0.55f);
  EXPECT_GT(Get(near->GetCollider()).Position().x, 2.1f);
}

TEST_F(PhysicsTest, ForceModesScaleByMassAndTime) {
  world.SetGravity({});
  // With a step of 0.02 s the four speeds are 0.1, 0.2, 5 and 10: mass divides Force and Impulse,
  // time scales Force and Acceleration.
  struct Case {
    ForceMode mode;
    float expected;  // speed after one step with 10 units on a 2 kg body
  } cases[] = {{ForceMode::Force, 10.f / 2 * kStep},
               {ForceMode::Acceleration, 10.f * kStep},
               {ForceMode::Impulse, 10.f / 2},
               {ForceMode::VelocityChange, 10.f}};
  for (const Case& c : cases) {
    RigidBody* b = world.AttachRigidBody(Box({0, 0, 0}, {1, 1, 1}), {2.f});
    b->AddForce({10, 0, 0}, c.mode);
    world.Step(kStep);
    EXPECT_NEAR(b->Velocity().x, c.expected, 1e-4f) << int(c.mode);
    // The next case puts its box at the same place, where a leftover one would overlap it and
    // disturb the speed.
    world.RemoveCollider(b->GetCollider());
  }
}

struct LayerCase {
  const char* name;
  bool ignore;
  bool ignoreAfterLanding;
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, IgnoredLayersDoNotCollide) {
  const LayerCase& c = GetParam();
  Floor(0, 4);
  RigidBody* ball = DynamicSphere({0, 1, 0}, 0.5f, 3);
  if (c.ignore) world.IgnoreLayerCollision(3, 4);
  // One second is enough either way: the ball lands after about 0.3 s, or falls some 4.9 m to well
  // below -1.
  Steps(50);
  if (c.ignoreAfterLanding) {
    ASSERT_NEAR(Get(ball->GetCollider()).Position().y, 0.5f, 0.02f);
    // The layers are swapped on purpose: the setting holds for the pair in either order, as the
    // query below confirms.
    world.IgnoreLayerCollision(4, 3);
    Steps(50);
  }
  EXPECT_EQ(world.GetIgnoreLayerCollision(3, 4), c.ignore || c.ignoreAfterLanding);
  bool fellThrough = Get(ball->GetCollider()).Position().y < -1.f;
  EXPECT_EQ(fellThrough, c.ignore || c.ignoreAfterLanding);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrixTest,
                         ::testing::Values(LayerCase{"Collide", false, false}, LayerCase{"Ignore", true, false},
                                           LayerCase{"IgnoreWhileResting", false, true}),
                         [](const ::testing::TestParamInfo<LayerCase>& test) { return std::string(test.param.name); });

TEST_F(PhysicsTest, CollisionEnterReportedOnceWithApproachVelocity) {
  ColliderHandle floor = Floor();
  RigidBody* ball = DynamicSphere({0, 2.5f, 0});  // falls 2 m
  std::vector<CollisionEvent> events;
  for (int i = 0; i < 150; ++i) {
    world.Step(kStep);
    // The list covers the latest step only, so it is gathered after each one.
    for (const CollisionEvent& e : world.CollisionEvents()) events.push_back(e);
  }
  ASSERT_GE(events.size(), 1u);
  const CollisionEvent& first = events.front();
  EXPECT_EQ(first.a, floor);  // the older collider comes first
  EXPECT_EQ(first.b, ball->GetCollider());
  // a minus b: the floor is still, the ball came down at about sqrt(2 g h).
  EXPECT_NEAR(first.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.f), 0.5f);
  // At about 6.26 m/s the ball covers 0.125 in a step, hence the tolerance.
  EXPECT_NEAR(first.point.y, 0.f, 0.13f);  // within one step of travel
  EXPECT_NEAR(first.normal.y, -1.f, 1e-3f);
  // A small bounce may touch again, but resting gives no more reports.
  EXPECT_LE(events.size(), 3u);
  world.Step(kStep);
  EXPECT_TRUE(world.CollisionEvents().empty());
}

TEST_F(PhysicsTest, SleepingBodyFallsWhenFloorGoes) {
  ColliderHandle floor = Floor();
  Floor(-5);
  RigidBody* ball = DynamicSphere({0, 0.5f, 0});
  Steps(200);
  // Without this check the test could pass with a ball that was still awake, and would not show
  // that removing the support wakes a sleeper.
  ASSERT_TRUE(ball->IsSleeping());
  world.RemoveCollider(floor);
  Steps(50);
  EXPECT_LT(Get(ball->GetCollider()).Position().y, -1.f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsPoseAndPushes) {
  world.SetGravity({});
  RigidBody* paddle = world.AttachRigidBody(Box({0, 0, 0}, {1, 2, 2}), {1.f, true});
  RigidBody* ball = DynamicSphere({1.2f, 0, 0}, 0.5f);
  PhysicsCollider& p = Get(paddle->GetCollider());
  for (int i = 1; i <= 25; ++i) {
    // The pose is set before the step, which turns the change into speed: 0.04 in 0.02 s gives the
    // 2 m/s expected below.
    p.SetPosition({0.04f * static_cast<float>(i), 0, 0});
    world.Step(kStep);
  }
  EXPECT_NEAR(p.Position().x, 1.f, 1e-5f);
  EXPECT_NEAR(paddle->Velocity().x, 2.f, 1e-2f);
  // The paddle's front face ends at 1.5 and the ball's radius is 0.5, so a ball that was pushed
  // and not passed through lies beyond 2.
  EXPECT_GT(Get(ball->GetCollider()).Position().x, 1.5f + 0.5f);
  EXPECT_GT(ball->Velocity().x, 1.f);
}

TEST_F(PhysicsTest, GravityCanBeSwitchedOffPerBody) {
  RigidBody* floating = DynamicSphere({0, 5, 0});
  floating->SetUseGravity(false);
  RigidBody* falling = DynamicSphere({3, 5, 0});
  Steps(25);
  EXPECT_NEAR(Get(floating->GetCollider()).Position().y, 5.f, 1e-4f);
  // Half a second of free fall is about 1.2 m, which takes the ball from 5 to near 3.8.
  EXPECT_LT(Get(falling->GetCollider()).Position().y, 4.f);
}

TEST_F(PhysicsTest, BadInputIsRefusedNotTrusted) {
  Log::ClearCapture();
  EXPECT_EQ(TriangleMesh::Create({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}), nullptr);        // index out of range
  EXPECT_EQ(TriangleMesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}), nullptr);  // not whole triangles
  EXPECT_EQ(TriangleMesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 0, std::nanf("")}}, {0, 1, 2}), nullptr);
  EXPECT_EQ(TriangleMesh::Create({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2}, {{0, 0}}), nullptr);
  EXPECT_FALSE(world.CreateCollider(ColliderDesc::Mesh(nullptr)).IsValid());
  EXPECT_FALSE(world.CreateCollider(ColliderDesc::Box({}, {1, std::nanf(""), 1})).IsValid());
  EXPECT_EQ(Log::Count(LogLevel::Error), 6);

  ColliderHandle box = Box({1, 2, 3}, {1, 1, 1});
  Get(box).SetPosition({std::nanf(""), 0, 0});
  EXPECT_EQ(Get(box).Position(), (Vec3{1, 2, 3}));
  // A bad mass does not refuse the body; it is attached with a mass of 1.
  RigidBody* body = world.AttachRigidBody(box, {-1.f});
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Mass(), 1.f);
  body->SetMass(0.f);
  EXPECT_EQ(body->Mass(), 1.f);
  // The body hangs in the air under gravity, so a step that was carried out would show as a
  // changed position.
  world.Step(0.f);
  world.Step(std::nanf(""));
  EXPECT_EQ(Get(box).Position(), (Vec3{1, 2, 3}));
  // Five bad calls came before this: the position, two masses and two step lengths.
  EXPECT_GE(Log::Count(LogLevel::Warning), 5);
  EXPECT_FALSE(world.AttachRigidBody(ColliderHandle{99, 1}));
}

TEST_F(PhysicsTest, ShapeAndScaleChangesApplyToQueries) {
  ColliderHandle h = Box({0, 0, 5}, {1, 1, 1});
  // No step runs between the changes and the rays, so queries must see them at once. Depth 1
  // scaled by 4 reaches 2 either side of z 5, so the front face is at 3.
  Get(h).SetScale({1, 1, 4});
  std::optional<WorldHit> hit = world.Raycast({}, Vec3::Forward());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 3.f, 1e-3f);
  // Size is scaled too: 0.5 times 4 is a depth of 2, which puts the front face at 4.
  Get(h).SetSize({1, 1, 0.5f});
  hit = world.Raycast({}, Vec3::Forward());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.f, 1e-3f);
  Get(h).SetCenter({0, 0, -0.5f});  // scaled with the collider: 2 back
  hit = world.Raycast({}, Vec3::Forward());
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 2.f, 1e-3f);
  EXPECT_EQ(Get(h).Position(), (Vec3{0, 0, 5}));
}

}  // namespace
}  // namespace engine::testing
