/*
 * Drives the locker through a whole hide and return: the player steps into its volume, the shared
 * interact button is taken over, and a click starts a timed camera sequence. The tests then step
 * time and compare the hide camera's pose with the marker objects it travels to. On the way in it
 * goes from the player's camera to HidePosition and on to InsidePosition; on the way out it
 * returns to the player's camera. Tag, layer, body and meshes of the player are checked once he is
 * inside and again after he is out, so the waits must outlast the sequence.
 */
#include "play/locker.h"

#include <cmath>

#include "core/tags.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"
#include "tests/play/props_fixture.h"
#include "tests/live_ref.h"

using murk::testing::Live;

namespace murk::testing {
namespace {

using engine::Vec3;

constexpr Vec3 kLockerAt{4, 0, 3};
constexpr Vec3 kInFront{4, 1.05f, 4.2f};  // inside the locker's volume
constexpr Vec3 kAway{4, 1.05f, 8.6f};

// Angle between two rotations in degrees. The absolute value is needed because q and -q are the
// same rotation, and the cap at 1 because rounding can push the dot product above 1, where acos
// gives NaN. For a quarter turn the dot is 0.7071, acos gives 0.7854, and doubling and converting
// gives 90. Near zero it is coarse: one float step below 1 already reads as about 0.04 degrees, so
// the 0.05 limits below are tight.
float Angle(engine::Quat a, engine::Quat b) {
  float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.f * std::acos(std::min(1.f, d)) * 57.2958f;
}

class LockerTest : public PropsFixture {
 protected:
  // The player starts out of the locker's reach, so a test decides itself when he enters.
  // Overrides replace component fields by keys such as "locker.enterSpeed".
  void LoadLocker(const Json& overrides = Json()) {
    LoadWith(Json::array({Placed("locker", "Locker", kLockerAt, 0, overrides)}), kAway);
    l = Object("Locker")->GetComponent<locker>();
    cam = Object("HideCamera");
    mainCam = Object("Camera");
    hidePos = Object("HidePosition");
    inside = Object("InsidePosition");
    body = playerObject->GetComponent<engine::CharacterController>();
    ASSERT_NE(l, nullptr);
  }
  int Open() const { return Live(l->closetAnimator).GetInteger("Open"); }
  float DistanceTo(engine::GameObject* target) const {
    return (cam->transform().position() - target->transform().position()).Length();
  }
  // Walks in front of the locker and presses the interact button.
  void EnterAndPress() {
    Put(playerObject, kInFront);
    ASSERT_TRUE(button->gameObject()->activeSelf());
    button->Click();
  }
  locker* l = nullptr;
  engine::GameObject *cam = nullptr, *mainCam = nullptr, *hidePos = nullptr, *inside = nullptr;
  engine::CharacterController* body = nullptr;
};

TEST_F(LockerTest, StandingInFrontTakesTheInteractButtonOverAndLeavingGivesItBack) {
  LoadLocker();
  button->onClick.AddListener([] {});  // someone else's action
  Put(playerObject, kInFront);
  EXPECT_TRUE(button->gameObject()->activeSelf());
  // Appending to the existing listener would give 2 here, so 1 means the old action was removed
  // first. It is not put back on leaving, where the count drops to 0.
  EXPECT_EQ(button->onClick.ListenerCount(), 1u) << "the locker's action is the only one";
  Put(playerObject, kAway);
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_EQ(button->onClick.ListenerCount(), 0u);
  EXPECT_FALSE(l->isHiding);
}

// With enterSpeed 1 each move blends for one second from the pose it started at and ends exactly on
// its target; the locker door opens between the two moves and closes at the end.
TEST_F(LockerTest, HidingMovesTheCameraInFrontThenInsideOnTime) {
  LoadLocker();
  EnterAndPress();
  EXPECT_TRUE(l->isHiding);
  // Taken right after the click, before any time passes, so it is the pose the first blend starts
  // from.
  Vec3 start = cam->transform().position();
  EXPECT_LT((start - mainCam->transform().position()).Length(), 1e-4) << "the view leaves from the player's eyes";
  EXPECT_TRUE(cam->activeSelf());
  EXPECT_FALSE(mainCam->activeSelf());
  Seconds(0.5f);
  Vec3 halfway = engine::Lerp(start, hidePos->transform().position(), 0.5f);
  EXPECT_LT((cam->transform().position() - halfway).Length(), 0.03f) << "half the blend after half a second";
  EXPECT_EQ(Open(), 0);
  Seconds(0.52f);  // t reaches 1 within this span
  EXPECT_LT(DistanceTo(hidePos), 1e-4f);
  EXPECT_LT(Angle(cam->transform().rotation(), hidePos->transform().rotation()), 0.05f) << "turned to face the locker";
  EXPECT_EQ(Open(), 1);
  // The 0.2 s allows for the pause between the door opening and the second move. About 1.7 s have
  // passed here, roughly half way through that move; the next wait brings the total to 2.26 s,
  // just past 1 + 0.2 + 1.
  Seconds(0.2f + 0.5f);
  EXPECT_GT(DistanceTo(inside), 0.1f) << "the second move also takes a second";
  Seconds(0.54f);
  EXPECT_LT(DistanceTo(inside), 1e-4f);
  EXPECT_LT(Angle(cam->transform().rotation(), inside->transform().rotation()), 0.05f);
  EXPECT_EQ(Open(), 0) << "the door shuts behind him";
  EXPECT_FALSE(l->Moving());
}

TEST_F(LockerTest, InsideThePlayerIsUntaggedOnTheDefaultLayerWithoutBodyOrMeshes) {
  LoadLocker();
  uint32_t playerMask = 1u << GameLayers::Player;
  // Searches all layers and compares objects, because the hidden player changes layer: a probe
  // with the player mask would come back empty even if his collider were still there. Triggers are
  // ignored, so the locker's own volume does not count.
  auto bodyFound = [&] {
    for (engine::Collider* c : engine::Physics::OverlapSphere(kInFront, 0.6f, engine::kAllLayers,
                                                              engine::QueryTriggerInteraction::Ignore))
      if (c->gameObject() == playerObject) return true;
    return false;
  };
  Put(playerObject, kInFront);
  EXPECT_TRUE(bodyFound()) << "before: the capsule is there to find";
  EXPECT_TRUE(engine::Physics::CheckSphere(kInFront, 0.6f, playerMask, engine::QueryTriggerInteraction::Ignore));
  button->Click();
  // Longer than the 2.2 s or so that the way in takes, so the checks see the finished state.
  Seconds(2.5f);
  EXPECT_EQ(playerObject->tag, Tags::Untagged);
  EXPECT_EQ(playerObject->layer, 0);
  EXPECT_EQ(engine::GameObject::FindWithTag(Tags::Player), nullptr);
  EXPECT_FALSE(body->enabled());
  EXPECT_FALSE(bodyFound()) << "no collider of his for a sense or a ray to find";
  EXPECT_FALSE(engine::Physics::CheckSphere(kInFront, 0.6f, playerMask, engine::QueryTriggerInteraction::Ignore));
  ASSERT_EQ(l->playerMeshes.size(), 1u);
  EXPECT_FALSE(Live(l->playerMeshes[0]).enabled());
}

TEST_F(LockerTest, ComingOutReturnsTheViewAndEverythingElse) {
  LoadLocker();
  EnterAndPress();
  Seconds(2.5f);
  player->SetEnabled(false);  // holds the player's camera still, so its pose is the fixed target
  button->Click();
  // The flag drops at the click, while the camera is still inside; tag, body and meshes are
  // checked after the move is done.
  EXPECT_FALSE(l->isHiding);
  Seconds(0.1f);
  EXPECT_EQ(Open(), 1) << "the door opens first";
  Seconds(0.1f + 0.5f);
  EXPECT_GT(DistanceTo(mainCam), 0.1f);
  Seconds(0.54f);
  EXPECT_FALSE(cam->activeSelf());
  EXPECT_TRUE(mainCam->activeSelf());
  EXPECT_LT(DistanceTo(mainCam), 1e-4f);
  EXPECT_LT(Angle(cam->transform().rotation(), mainCam->transform().rotation()), 0.05f);
  EXPECT_EQ(playerObject->tag, Tags::Player);
  EXPECT_EQ(playerObject->layer, GameLayers::Player);
  EXPECT_TRUE(body->enabled());
  EXPECT_TRUE(Live(l->playerMeshes[0]).enabled());
  EXPECT_EQ(Open(), 0);
  Frames(2);
  // He stands in the volume again: the button still hides him.
  EXPECT_TRUE(button->gameObject()->activeSelf());
  button->Click();
  EXPECT_TRUE(l->isHiding);
}

TEST_F(LockerTest, ZeroSpeedsJumpWithoutNaN) {
  // A speed of 0 has to mean an immediate arrival, so the value works like a length of time. A
  // blend fraction that divides by it must handle the zero, or NaN would spread into the camera's
  // position.
  LoadLocker({{"locker.enterSpeed", 0}, {"locker.leaveSpeed", 0}});
  EnterAndPress();
  Frames(1);
  EXPECT_LT(DistanceTo(hidePos), 1e-5f);
  // Covers the pause before the second move, which remains even though the moves take no time.
  Seconds(0.24f);
  Vec3 p = cam->transform().position();
  EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
  EXPECT_LT(DistanceTo(inside), 1e-5f);
  EXPECT_FALSE(l->Moving());
  player->SetEnabled(false);
  button->Click();
  Seconds(0.26f);
  EXPECT_LT(DistanceTo(mainCam), 1e-5f);
  EXPECT_EQ(playerObject->tag, Tags::Player);
}

// Entering or leaving the volume while hiding leaves the button as it is.
TEST_F(LockerTest, AnotherPlayerColliderInTheVolumeWhileHidingDoesNotTouchTheButton) {
  LoadLocker();
  EnterAndPress();
  Seconds(2.5f);
  ASSERT_TRUE(l->isHiding);
  button->onClick.AddListener([] {});
  size_t listeners = button->onClick.ListenerCount();
  // One listener is the locker's and one is the test's. Handling the stranger's entry would reset
  // the count to 1 and handling his exit would make it 0, so a steady 2 shows that neither
  // happened.
  ASSERT_EQ(listeners, 2u);
  engine::GameObject* other = engine::GameObject::Create("Stranger");
  other->tag = Tags::Player;
  other->transform().SetPosition({4, 5, 4.2f});
  other->AddComponent<engine::CharacterController>();
  Put(other, kInFront);
  EXPECT_EQ(button->onClick.ListenerCount(), listeners);
  Put(other, kAway);
  EXPECT_EQ(button->onClick.ListenerCount(), listeners);
  EXPECT_TRUE(button->gameObject()->activeSelf());
}

// Our choice: one sequence at a time; a press while the camera moves is ignored.
TEST_F(LockerTest, PressesWhileTheCameraMovesAreIgnored) {
  LoadLocker();
  EnterAndPress();
  // Within the first move. If the click were taken as a request to leave, isHiding would turn
  // false at once.
  Seconds(0.6f);
  button->Click();
  EXPECT_TRUE(l->isHiding);
  Seconds(2.0f);
  EXPECT_LT(DistanceTo(inside), 1e-4f) << "the way in ran to its end alone";
  EXPECT_EQ(playerObject->tag, Tags::Untagged);
}

}  // namespace
}  // namespace murk::testing
