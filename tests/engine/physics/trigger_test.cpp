/*
 * Checks the Enter, Stay and Exit events that trigger volumes report as bodies come, remain and
 * go. The fixture sets up a floor, one volume and a character outside it; a test moves or alters
 * them, steps the world and reads the events of that step. Since each step brings a new list,
 * events have to be read before the next one. Later tests end an overlap without any movement, by
 * disabling, removing or relayering one side, and check that no pair state is left behind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/physics_fixture.h"

namespace engine::testing {
namespace {

class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    Floor();
    // Spans x 4 to 6 and y 0 to 2, clear of the character, which starts at x 0. The two user ids
    // differ so that swapped fields in an event would show.
    zone = Trigger({5, 1, 0}, {2, 2, 2});
    Get(zone).userId = 7;
    CharacterDesc d;
    d.position = {0, 0.05f, 0};
    d.center = {0, 1, 0};
    d.userId = 42;
    body = world.Get(world.CreateCharacter(d));
  }
  // One frame: move, then the fixed step; returns the trigger events of that step.
  std::vector<TriggerEvent> Frame(Vec3 velocity = {}) {
    body->SimpleMove(velocity, kStep);
    world.Step(kStep);
    // Returned by value, so a caller's list outlasts the next step.
    return world.TriggerEvents();
  }
  // Leaves the body at the volume's centre with Enter already reported: the first frame gives the
  // Enter, the second a Stay.
  void WalkIn() {
    body->SetPosition({5, 0.05f, 0});
    Frame();
    Frame();
  }

  ColliderHandle zone;
  CharacterBody* body = nullptr;
};

TEST_F(TriggerTest, EnterOnceStayWhileInsideExitOnce) {
  Box({5, 1, 0.5f}, {0.5f, 0.5f, 0.5f});  // a plain collider inside the volume has no body: no events
  std::vector<TriggerPhase> seen;
  int stepsInside = 0;
  // 300 frames of 0.04 m are up to 12 m, well past the far side at 6.
  for (int i = 0; i < 300; ++i) {  // walks through the volume at 2 m/s
    for (const TriggerEvent& e : Frame({2, 0, 0})) {
      EXPECT_EQ(e.trigger, zone);
      EXPECT_EQ(e.other, body->GetCollider());
      EXPECT_EQ(e.triggerUserId, 7);
      EXPECT_EQ(e.otherUserId, 42);
      seen.push_back(e.phase);
    }
    // Counted from the real position and not from the speed, because the plain box reaches into
    // the capsule's path and may slow it. With a radius of 0.5 the body overlaps from x 3.5 to
    // 6.5.
    float x = body->Position().x;
    if (x + 0.5f > 4.f && x - 0.5f < 6.f) ++stepsInside;
  }
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front(), TriggerPhase::Enter);
  EXPECT_EQ(seen.back(), TriggerPhase::Exit);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), TriggerPhase::Enter), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), TriggerPhase::Exit), 1);
  // Every step while inside but the first gives a Stay; touching edges may differ by a step.
  EXPECT_NEAR(double(std::count(seen.begin(), seen.end(), TriggerPhase::Stay)), stepsInside - 1, 1.0);
}

TEST_F(TriggerTest, DynamicBodyFallsThroughVolumeAndReportsIt) {
  ColliderHandle high = Trigger({-5, 5, 0}, {2, 2, 2});
  RigidBody* ball = DynamicSphere({-5, 8, 0}, 0.3f);
  int enters = 0, exits = 0;
  for (int i = 0; i < 150; ++i) {
    world.Step(kStep);
    for (const TriggerEvent& e : world.TriggerEvents()) {
      // The fixture's own volume is in the same world; only the high one counts here.
      if (e.trigger != high) continue;
      EXPECT_EQ(e.other, ball->GetCollider());
      enters += e.phase == TriggerPhase::Enter;
      exits += e.phase == TriggerPhase::Exit;
    }
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  EXPECT_NEAR(Get(ball->GetCollider()).Position().y, 0.3f, 0.05f);  // on the floor, not on the volume
}

// One way to end an overlap without walking out; leave runs between two steps.
struct LeaveCase {
  const char* name;
  std::function<void(PhysicsWorld&, ColliderHandle zone, CharacterBody& body)> leave;
  int otherUserId;  // as the Exit names it
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, EndsWithOneExitAndNoStaleState) {
  WalkIn();
  // Kept before leave runs, since the character may be gone afterwards while the Exit must still
  // name its collider.
  ColliderHandle other = body->GetCollider();
  ASSERT_EQ(world.TriggerEvents().size(), 1u);
  ASSERT_EQ(world.TriggerEvents()[0].phase, TriggerPhase::Stay);

  GetParam().leave(world, zone, *body);
  // Steps the world directly, because Frame() would move the body, which one of the cases removes.
  world.Step(kStep);
  ASSERT_EQ(world.TriggerEvents().size(), 1u);
  const TriggerEvent& e = world.TriggerEvents()[0];
  EXPECT_EQ(e.phase, TriggerPhase::Exit);
  EXPECT_EQ(e.trigger, zone);
  EXPECT_EQ(e.other, other);
  EXPECT_EQ(e.triggerUserId, 7);
  EXPECT_EQ(e.otherUserId, GetParam().otherUserId);
  // A pair that was not forgotten would report again in one of these steps.
  for (int i = 0; i < 5; ++i) {
    world.Step(kStep);
    EXPECT_TRUE(world.TriggerEvents().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"DisableOther", [](PhysicsWorld& w, ColliderHandle, CharacterBody& b) { b.SetEnabled(false); }, 42},
        LeaveCase{"DisableTrigger",
                  [](PhysicsWorld& w, ColliderHandle z, CharacterBody&) { w.Get(z)->SetEnabled(false); }, 42},
        LeaveCase{"RemoveTrigger", [](PhysicsWorld& w, ColliderHandle z, CharacterBody&) { w.RemoveCollider(z); }, 42},
        LeaveCase{"TriggerTurnsSolid",
                  [](PhysicsWorld& w, ColliderHandle z, CharacterBody&) { w.Get(z)->SetTrigger(false); }, 42},
        LeaveCase{"IgnoreLayers",
                  [](PhysicsWorld& w, ColliderHandle z, CharacterBody&) {
                    // The volume gets a layer of its own first, so that ignoring 0 with 3 parts it
                    // from the character and leaves pairs within layer 0 alone.
                    w.Get(z)->SetLayer(3);
                    w.IgnoreLayerCollision(0, 3);
                  },
                  42},
        // The Exit names the removed collider with the user fields it had when it went.
        LeaveCase{"RemoveOther",
                  [](PhysicsWorld& w, ColliderHandle, CharacterBody& b) {
                    // Changed from 42 just before removal: an Exit that says 43 shows the id was
                    // taken when the collider went, not when it entered.
                    w.Get(b.GetCollider())->userId = 43;
                    w.RemoveCharacter(b.Handle());
                  },
                  43}),
    [](const ::testing::TestParamInfo<LeaveCase>& test) { return std::string(test.param.name); });

TEST_F(TriggerTest, ReenablingInsideGivesFreshEnter) {
  WalkIn();
  PhysicsCollider& capsule = Get(body->GetCollider());
  capsule.SetEnabled(false);
  world.Step(kStep);
  // Nothing has moved, so the Enter comes from enabling alone; the step before it closed the old
  // stay.
  capsule.SetEnabled(true);
  world.Step(kStep);
  ASSERT_EQ(world.TriggerEvents().size(), 1u);
  EXPECT_EQ(world.TriggerEvents()[0].phase, TriggerPhase::Enter);

  // Off and on again between two steps: the old stay ends and a new one begins on the same step.
  capsule.SetEnabled(false);
  capsule.SetEnabled(true);
  world.Step(kStep);
  ASSERT_EQ(world.TriggerEvents().size(), 2u);
  // The order matters to a listener that tracks who is inside: Enter before Exit would leave it
  // believing the body had gone.
  EXPECT_EQ(world.TriggerEvents()[0].phase, TriggerPhase::Exit);
  EXPECT_EQ(world.TriggerEvents()[1].phase, TriggerPhase::Enter);
  world.Step(kStep);
  ASSERT_EQ(world.TriggerEvents().size(), 1u);
  EXPECT_EQ(world.TriggerEvents()[0].phase, TriggerPhase::Stay);
}

TEST_F(TriggerTest, BodyMarkDecidesWhetherPlainCollidersCount) {
  ColliderHandle crate = Box({-5, 1, 0}, {0.5f, 0.5f, 0.5f});
  ColliderHandle volume = Trigger({-5, 1, 0}, {2, 2, 2});
  world.Step(kStep);
  // The crate lies wholly inside the volume, yet without the mark it must not be reported.
  for (const TriggerEvent& e : world.TriggerEvents()) EXPECT_NE(e.trigger, volume);
  // Marking takes effect on an overlap that already exists: the next step reports an Enter though
  // neither collider moved.
  Get(crate).SetBodyMark(true);
  world.Step(kStep);
  ASSERT_EQ(world.TriggerEvents().size(), 1u);
  EXPECT_EQ(world.TriggerEvents()[0].trigger, volume);
  EXPECT_EQ(world.TriggerEvents()[0].other, crate);
  EXPECT_EQ(world.TriggerEvents()[0].phase, TriggerPhase::Enter);
}

}  // namespace
}  // namespace engine::testing
