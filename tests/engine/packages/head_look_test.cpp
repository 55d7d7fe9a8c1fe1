/*
 * Checks how far a head turns toward a followed target, read as the yaw of the head's forward
 * vector. The fixture puts a HeadLook on a body, hands it a child object as the head, and steps
 * the shared World by hand. Aim and speed are tested apart: the fixture's turn speed lets a turn
 * finish within one frame, and one test lowers it to watch the easing. Changes are followed by a
 * frame before the yaw is read.
 */
#include <gtest/gtest.h>

#include "engine/packages/head_look.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// A body at the origin facing +z with a head one unit up.
class HeadLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    body = GameObject::Create("Body");
    head = GameObject::Create("Head");
    head->transform().SetParent(&body->transform(), false);
    head->transform().SetLocalPosition({0, 1, 0});
    look = body->AddComponent<HeadLook>();
    look->head = head;
    // At 0.02 s a frame this allows 2000 degrees, more than any turn here.
    look->turnSpeed = 100000;  // at once, so each case reads the aim itself
    target = GameObject::Create("Target");
  }
  // Yaw of the head's forward, degrees, +x positive.
  float HeadYaw() const {
    Vec3 f = head->transform().forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
  }
  void Frame() { World::Get().Frame(0.02f); }
  GameObject* body = nullptr;
  GameObject* head = nullptr;
  GameObject* target = nullptr;
  HeadLook* look = nullptr;
};

struct LookCase {
  const char* name;
  Vec3 targetAt;
  float weight;
  float maxAngle;
  bool follow;
  float expectedYaw;
};

class HeadLookCases : public HeadLookTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(HeadLookCases, TurnsTheHeadTowardTheTarget) {
  const LookCase& c = GetParam();
  target->transform().SetPosition(c.targetAt);
  look->weight = c.weight;
  look->maxAngle = c.maxAngle;
  if (c.follow) look->SetFollow(target);
  Frame();
  EXPECT_NEAR(HeadYaw(), c.expectedYaw, 0.5f);
}

// Seen from the head at (0, 1, 0), (5, 1, 5) lies at atan2(5, 5) = 45 degrees, and half weight
// gives 22.5. (5, 1, 0) lies at 90, which maxAngle cuts to 60.
INSTANTIATE_TEST_SUITE_P(
    Look, HeadLookCases,
    ::testing::Values(LookCase{"FullWeight", {5, 1, 5}, 1, 70, true, 45},
                      LookCase{"HalfWeight", {5, 1, 5}, 0.5f, 70, true, 22.5f},
                      LookCase{"NoWeight", {5, 1, 5}, 0, 70, true, 0},
                      LookCase{"NeckLimit", {5, 1, 0}, 1, 60, true, 60},
                      LookCase{"NothingToFollow", {5, 1, 5}, 1, 70, false, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(HeadLookTest, EasesBackToRestWhenTheFollowEndsAndTurnsAtItsSpeed) {
  target->transform().SetPosition({5, 1, 5});
  look->SetFollow(target);
  Frame();
  ASSERT_NEAR(HeadYaw(), 45, 0.5f);
  look->ClearFollow();
  look->turnSpeed = 500;  // 10 degrees a 0.02 s frame
  Frame();
  EXPECT_NEAR(HeadYaw(), 35, 0.5f);
  // Ten frames allow 100 degrees, well over the 35 left, so the head must stop at rest and not
  // swing past it.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_NEAR(HeadYaw(), 0, 0.5f);
  // The head turns with its body.
  body->transform().SetRotation(Quat::Euler(0, 90, 0));
  Frame();
  EXPECT_NEAR(HeadYaw(), 90, 0.5f);
}

TEST_F(HeadLookTest, NoWeightLeavesAnAnimatedHeadWhereTheAnimationPutIt) {
  target->transform().SetPosition({5, 1, 5});
  look->SetFollow(target);
  Frame();
  ASSERT_NEAR(HeadYaw(), 45, 0.5f);
  // The follow stays set while the weight is 0, so raising the weight again is enough to bring the
  // aim back.
  look->SetWeight(0);
  head->transform().SetLocalRotation(Quat::Euler(0, -30, 0));  // a shake's swing
  Frame();
  EXPECT_NEAR(HeadYaw(), -30, 0.5f);
  look->SetWeight(1);
  Frame();
  EXPECT_NEAR(HeadYaw(), 45, 0.5f);
}

}  // namespace
