/*
 * Checks how a capsule character moves through solid geometry: walls, corners, ledges, ceilings,
 * steps and slopes. Tests build a scene with helpers such as Floor, Box and Slope, create the
 * character, usually through Spawn, and drive it in fixed steps with SimpleMove, mostly through
 * Walk. Many first walk at zero velocity to let the body settle, and then read position, grounding
 * and hits. A resting body keeps the skin width between its surface and what it touches, which is
 * why kSkin appears in the expected positions.
 */
#include "engine/physics/character_body.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;
constexpr float kSkin = 0.02f;

enum class Geometry { Boxes, Meshes };

// Every case runs on box colliders and on the same solids as triangle meshes, which Bullet and our
// own triangle trees sweep along different code paths.
class CharacterFixture : public PhysicsTest {
 protected:
  // The centre is half the height up, so the position is the bottom of the capsule. The handle
  // member holds the last body spawned, which a test needs in order to remove it.
  CharacterBody& Spawn(Vec3 at, float stepOffset = 0.3f) {
    CharacterDesc d;
    d.position = at;
    d.height = kHeight;
    d.radius = kRadius;
    d.center = {0, kHeight / 2, 0};
    d.stepOffset = stepOffset;
    d.skinWidth = kSkin;
    handle = world.CreateCharacter(d);
    return *world.Get(handle);
  }
  // A wide slab tilted about z whose top passes through `through`; positive angles fall towards +x.
  void Slope(float degrees, Vec3 through) {
    Quat tilt = Quat::Euler(0, 0, -degrees);
    // The slab is 10 thick, so its centre goes 5 below `through` along the tilted up axis. That
    // puts the top face on the point at any angle.
    Box(through - tilt * Vec3::Up() * 5.f, {40, 10, 10}, 0, tilt);
  }
  // Walks at a horizontal velocity for a time, one fixed step per move.
  void Walk(CharacterBody& body, Vec3 velocity, float seconds) {
    // Adding 0.5 rounds to the nearest whole step, so a quotient that comes out as 49.99 still
    // gives 50 moves.
    for (int i = 0; i < int(seconds / kStep + 0.5f); ++i) body.SimpleMove(velocity, kStep);
  }
  CharacterHandle handle;
};

class CharacterTest : public CharacterFixture, public ::testing::WithParamInterface<Geometry> {
 protected:
  void SetUp() override { boxesAsMeshes = GetParam() == Geometry::Meshes; }
};

TEST_P(CharacterTest, StopsAtWallAndSlidesAlongIt) {
  Floor();
  ColliderHandle wall = Box({2.5f, 1.5f, 0}, {1, 3, 20});  // face at x = 2
  CharacterBody& body = Spawn({0, 0.05f, 0});
  Walk(body, {3, 0, 0}, 1.f);
  // The face at 2, less radius 0.4 and skin 0.02, stops the body at x = 1.58.
  EXPECT_NEAR(body.Position().x, 2.f - kRadius - kSkin, 0.01f);
  EXPECT_TRUE(body.IsGrounded());
  EXPECT_NEAR(body.Velocity().x, 0.f, 0.05f);

  body.SimpleMove({3, 0, 3}, kStep);
  ASSERT_FALSE(body.Hits().empty());
  bool touchedWall = false;
  for (const CharacterHit& h : body.Hits()) {
    if (h.collider != wall) continue;
    touchedWall = true;
    EXPECT_NEAR(h.normal.x, -1.f, 1e-3f);
    EXPECT_GT(h.moveDirection.z, 0.5f);
  }
  EXPECT_TRUE(touchedWall);
  EXPECT_TRUE(body.Flags().sides);

  float z = body.Position().z;
  Walk(body, {3, 0, 3}, 0.5f);
  EXPECT_NEAR(body.Position().x, 2.f - kRadius - kSkin, 0.01f);
  EXPECT_NEAR(body.Position().z - z, 1.5f, 0.05f);  // the push into the wall is lost, the rest kept
}

TEST_P(CharacterTest, StopsInCornerWithoutJitter) {
  Floor();
  Box({2.5f, 1.5f, 0}, {1, 3, 20});
  Box({0, 1.5f, 2.5f}, {20, 3, 1});
  CharacterBody& body = Spawn({0, 0.05f, 0});
  Walk(body, {3, 0, 3}, 1.f);
  Vec3 settled = body.Position();
  Walk(body, {3, 0, 3}, 0.5f);
  EXPECT_NEAR(settled.x, 2.f - kRadius - kSkin, 0.01f);
  EXPECT_NEAR(settled.z, 2.f - kRadius - kSkin, 0.01f);
  // A body thrown back and forth between the two walls would shift here; once settled it may move
  // less than 1 mm.
  EXPECT_LT(Distance(body.Position(), settled), 1e-3f);
}

TEST_P(CharacterTest, GroundedOnFloorThenFallsOffLedge) {
  Get(Box({-2, -0.5f, 0}, {6, 1, 6})).SetMaterial("Wood");  // ends at x = 1
  Floor(-5);
  CharacterBody& body = Spawn({0, 0.3f, 0});
  Walk(body, {}, 0.5f);
  EXPECT_TRUE(body.IsGrounded());
  EXPECT_TRUE(body.Flags().below);
  EXPECT_NEAR(body.Position().y, kSkin, 0.005f);
  // One contact after many moves: hits do not pile up from one move to the next.
  ASSERT_EQ(body.Hits().size(), 1u);
  EXPECT_EQ(body.Hits()[0].material, "Wood");
  EXPECT_NEAR(body.Hits()[0].normal.y, 1.f, 1e-3f);

  // At 2 m/s the centre gets to about x = 2, so the capsule's 0.4 radius is clear of the edge as
  // well.
  Walk(body, {2, 0, 0}, 1.f);  // past the edge at x = 1
  EXPECT_FALSE(body.IsGrounded());
  EXPECT_LT(body.Position().y, -0.5f);
  EXPECT_LT(body.Velocity().y, -1.f);

  Walk(body, {}, 2.f);
  EXPECT_TRUE(body.IsGrounded());
  EXPECT_NEAR(body.Position().y, -5.f + kSkin, 0.005f);
}

TEST_P(CharacterTest, StandingCapsuleDoesNotFitUnderLowCeiling) {
  Floor();
  Box({0, 1.3f + 0.5f, 0}, {4, 1, 4});  // underside at 1.3
  CharacterBody& body = Spawn({0, 0.05f, 0});
  body.SetHeight(1.f);
  // Height and centre change together: with the old centre of 0.9 the shorter capsule would have
  // its bottom 0.4 above the position.
  body.SetCenter({0, 0.5f, 0});
  Walk(body, {}, 0.2f);
  ASSERT_TRUE(body.IsGrounded());

  // Room to stand is tested from the top sphere of the crouched capsule; the body's own collider,
  // which the sphere starts inside, is no hit.
  Vec3 top = body.Position() + Vec3{0, 1.f - kRadius, 0};
  float needed = kHeight - 1.f;
  std::optional<WorldHit> hit = world.SphereCast(top, kRadius, Vec3::Up(), needed);
  ASSERT_TRUE(hit);
  EXPECT_NE(hit->collider, body.GetCollider());
  // The crouched top is at about 0.02 + 1 = 1.02, which leaves 0.28 below the ceiling, less than
  // the 0.8 needed to stand.
  EXPECT_NEAR(hit->distance, 1.3f - (body.Position().y + 1.f), 0.01f);

  // The ceiling spans x -2 to 2, so at x = 5 the same cast finds nothing.
  body.SetPosition({5, body.Position().y, 0});
  EXPECT_FALSE(world.SphereCast(body.Position() + Vec3{0, 1.f - kRadius, 0}, kRadius, Vec3::Up(), needed));
}

struct StepCase {
  float stepHeight;
  bool climbs;
};

// A table of cases, each run on both kinds of geometry.
template <typename Case>
class CharacterCaseTest : public CharacterFixture,
                          public ::testing::WithParamInterface<std::tuple<Case, Geometry>> {
 protected:
  void SetUp() override { boxesAsMeshes = std::get<1>(this->GetParam()) == Geometry::Meshes; }
  const Case& TestCase() const { return std::get<0>(this->GetParam()); }
};

using CharacterStepTest = CharacterCaseTest<StepCase>;

// With a step offset of 0.3, risers of 0.1 and 0.25 are climbed, while 0.35 and 0.6 act as walls.
// The walk covers 3 m if unhindered, so x > 2 proves the body got past the riser at 1.
TEST_P(CharacterStepTest, ClimbsStepsUpToStepOffsetOnly) {
  const StepCase& c = TestCase();
  Floor();
  Box({3, c.stepHeight / 2, 0}, {4, c.stepHeight, 10});  // riser at x = 1
  CharacterBody& body = Spawn({0, 0.05f, 0}, 0.3f);
  Walk(body, {}, 0.2f);
  Walk(body, {2, 0, 0}, 1.5f);
  if (c.climbs) {
    EXPECT_GT(body.Position().x, 2.f);
    EXPECT_NEAR(body.Position().y, c.stepHeight + kSkin, 0.01f);
    EXPECT_TRUE(body.IsGrounded());
  } else {
    EXPECT_LT(body.Position().x, 1.f - kRadius);  // Bullet rounds box edges by a few centimetres
    EXPECT_NEAR(body.Position().y, kSkin, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, CharacterStepTest,
                         ::testing::Combine(::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true},
                                                              StepCase{0.35f, false}, StepCase{0.6f, false}),
                                            ::testing::Values(Geometry::Boxes, Geometry::Meshes)));

TEST_P(CharacterTest, KeepsToStairsGoingDown) {
  Floor(-2.f);
  // Tread i has its top at -0.2 * i and starts at x = -4 + 0.4 * i, because each box is 10 high
  // with its centre 5 below the top.
  for (int i = 0; i < 10; ++i)  // 0.2 m risers, 0.4 m treads, going down along +x
    Box({0.4f * static_cast<float>(i) + 0.2f - 4.f, -0.2f * static_cast<float>(i) - 5.f, 0}, {0.4f, 10.f, 4});
  CharacterBody& body = Spawn({-4.f + 0.2f, 0.05f, 0});
  Walk(body, {}, 0.2f);
  ASSERT_TRUE(body.IsGrounded());
  // Grounding is counted on each move, since a body that hops from tread to tread could still be
  // grounded at the end.
  int airborne = 0;
  for (int i = 0; i < 80; ++i) {
    body.SimpleMove({1.5f, 0, 0}, kStep);
    if (!body.IsGrounded()) ++airborne;
  }
  EXPECT_LT(body.Position().y, -0.9f);
  EXPECT_EQ(airborne, 0);
}

struct SlopeCase {
  float degrees;
  bool slides;
};

using CharacterSlopeTest = CharacterCaseTest<SlopeCase>;

TEST_P(CharacterSlopeTest, StaysOnWalkableSlopesAndSlidesDownSteepOnes) {
  const SlopeCase& c = TestCase();
  Floor(-20.f);
  Slope(c.degrees, {});  // falls away towards +x
  CharacterBody& body = Spawn({0, 0.5f, 0});
  // Lets the body land from 0.5 up, so the drop is not measured as sliding.
  Walk(body, {}, 0.3f);
  Vec3 start = body.Position();
  Walk(body, {}, 1.f);
  float moved = body.Position().x - start.x;
  if (c.slides) {
    EXPECT_GT(moved, 0.3f);
    // A body on a slope too steep to stand on does not count as grounded, even while it slides
    // along the surface.
    EXPECT_FALSE(body.IsGrounded());
  } else {
    EXPECT_NEAR(moved, 0.f, 0.01f);
    EXPECT_TRUE(body.IsGrounded());
    // The up component of a plane's normal is the cosine of its tilt, about 0.94 at 20 degrees.
    EXPECT_NEAR(body.GroundNormal().y, std::cos(c.degrees * kDeg2Rad), 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, CharacterSlopeTest,
                         ::testing::Combine(::testing::Values(SlopeCase{20.f, false}, SlopeCase{40.f, false},
                                                              SlopeCase{55.f, true}, SlopeCase{70.f, true}),
                                            ::testing::Values(Geometry::Boxes, Geometry::Meshes)));

TEST_P(CharacterTest, CannotWalkUpSteepSlope) {
  Floor();
  Slope(-60.f, {2, 0, 0});  // rises towards +x from x = 2
  CharacterBody& body = Spawn({0, 0.05f, 0});
  Walk(body, {}, 0.2f);
  Walk(body, {2, 0, 0}, 2.f);
  // Like any ledge, the foot of a steep slope can be stepped onto by stepOffset, but no higher.
  EXPECT_LT(body.Position().y, 0.3f + 0.04f);
  EXPECT_LT(body.Position().x, 2.5f);
}

TEST_P(CharacterTest, PushedOutOfColliderThatAppearsInside) {
  Floor();
  CharacterBody& body = Spawn({0, 0.05f, 0});
  Walk(body, {}, 0.2f);
  Box({0.6f, 1, 0}, {0.6f, 2, 2});  // overlaps the capsule by 0.1 on its +x side
  // One move without velocity must be enough to clear the overlap. The near face is at 0.3, so the
  // body ends at 0.3 - 0.4 - 0.02 = -0.12.
  body.SimpleMove({}, kStep);
  EXPECT_NEAR(body.Position().x, 0.3f - kRadius - kSkin, 0.01f);
  EXPECT_TRUE(body.IsGrounded());
}

TEST_P(CharacterTest, DisabledBodyNeitherMovesNorIsFound) {
  Floor();
  CharacterBody& body = Spawn({0, 0.05f, 0});
  Walk(body, {}, 0.2f);
  Vec3 at = body.Position();
  // Shows that the ray does find the enabled body, so the miss after disabling means something.
  ASSERT_TRUE(world.Raycast({-3, 1, 0}, Vec3::Right(), 10.f));
  body.SetEnabled(false);
  Walk(body, {2, 0, 0}, 0.5f);
  // Compared exactly: a disabled body ignores the moves altogether, falling included.
  EXPECT_EQ(body.Position(), at);
  EXPECT_EQ(body.Velocity(), Vec3::Zero());
  EXPECT_FALSE(world.Raycast({-3, 1, 0}, Vec3::Right(), 10.f));
  body.SetEnabled(true);
  Walk(body, {2, 0, 0}, 0.5f);
  EXPECT_GT(body.Position().x, 0.9f);
}

TEST_P(CharacterTest, LayerMatrixLetsBodyPassThroughIgnoredLayer) {
  Floor(0, 4);
  CharacterDesc d;
  d.position = {0, 0.05f, 0};
  d.center = {0, 1, 0};
  d.layer = 5;
  CharacterBody& body = *world.Get(world.CreateCharacter(d));
  // The rule is set after the body exists and must still apply to it.
  world.IgnoreLayerCollision(4, 5);
  Walk(body, {}, 0.5f);
  EXPECT_FALSE(body.IsGrounded());
  EXPECT_LT(body.Position().y, -0.5f);
}

TEST_P(CharacterTest, RemovedBodyLeavesNoCollider) {
  CharacterBody& body = Spawn({0, 0, 0});
  // Kept in a local so it can be looked up again after the character is gone.
  ColliderHandle capsule = body.GetCollider();
  world.RemoveCollider(capsule);  // refused: it belongs to the body
  ASSERT_NE(world.Get(capsule), nullptr);
  world.RemoveCharacter(handle);
  // Removing the character takes its collider along, so both handles resolve to null and a ray
  // meets nothing.
  EXPECT_EQ(world.Get(handle), nullptr);
  EXPECT_EQ(world.Get(capsule), nullptr);
  EXPECT_FALSE(world.Raycast({-3, 1, 0}, Vec3::Right(), 10.f));
}

INSTANTIATE_TEST_SUITE_P(Geometries, CharacterTest, ::testing::Values(Geometry::Boxes, Geometry::Meshes),
                         [](const ::testing::TestParamInfo<Geometry>& test) {
                           // Names the runs after the geometry, so a failure shows the kind it
                           // came from instead of an index.
                           return test.param == Geometry::Boxes ? "Boxes" : "Meshes";
                         });

}  // namespace
}  // namespace engine::testing
