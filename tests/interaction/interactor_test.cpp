/*
 * Drives an Interactor on the eye by turning it, running frames, and then reading back its target,
 * the crosshair image, the captured log and a use counter. SetUp builds the room and runs two
 * frames with the eye looking between the two boxes, so a test has to turn before it has anything
 * in sight. Each Turn is followed by at least one frame before the result is read. Uses come from
 * key E or from a direct click on the button, and both end in the target's onInteract, which adds
 * 1 to the one shared Counter.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "interaction/interactor.h"
#include "tests/interaction/interaction_fixture.h"

namespace murk::testing {
namespace {

// The eye looks along +z; "Left" (own icon, size left at 0 x 0) and "Right" (no icon) stand to
// either side 3 m ahead, turned to at yaw -34 and +34 degrees; a plain wall stands behind.
class InteractorTest : public InteractionFixture {
 protected:
  // The boxes' centres are 2 m aside and 3 m ahead, and atan(2 / 3) is about 33.7 degrees, so 34
  // aims near the middle. The distance is about 3.6 m, inside the interactDistance of 5.
  static constexpr float kLeft = -34, kRight = 34;

  void SetUp() override {
    InteractionFixture::SetUp();
    Json interactor = {{"type", "Interactor"},
                       {"interactImage", "Crosshair"},
                       {"defaultIcon", "dot"},
                       {"defaultInteractIcon", "hand"},
                       {"defaultIconSize", {8, 8}},
                       {"defaultInteractIconSize", {40, 40}},
                       {"buttonInteract", "UseButton"},
                       {"interactDistance", 5}};
    auto used = [](const char* label) { return Json::array({{{"target", "Counter"}, {"call", "Recorder.Add"}, {"arg", 1}}}); };
    Load(Json::array({
        Eye(Json::array({interactor})),
        {{"name", "UseButton"}, {"components", Json::array({{{"type", "Button"}}})}},
        {{"name", "Crosshair"}, {"components", Json::array({{{"type", "Image"}, {"sprite", "dot"}}})}},
        {{"name", "Counter"}, {"components", Json::array({{{"type", "Recorder"}, {"label", "counter"}}})}},
        Usable("Left", -2, 3, Json::array({{{"type", "InteractableObject"}, {"interactIcon", "door"}, {"onInteract", used("left")}}})),
        Usable("Right", 2, 3, Json::array({{{"type", "InteractableObject"}, {"onInteract", used("right")}}})),
        Usable("Wall", 0, -3, Json::array()),
    }));
    Frames(2);
  }
  static Interactor* Looker() { return Object("Eye")->GetComponent<Interactor>(); }
  static InteractableObject* Target(const char* name) { return Object(name)->GetComponent<InteractableObject>(); }
  static engine::Image* Crosshair() { return Object("Crosshair")->GetComponent<engine::Image>(); }
  static int Count() { return Object("Counter")->GetComponent<testing_components::Recorder>()->count; }
  static int Said(const std::string& text) {
    int n = 0;
    for (const auto& e : engine::Log::Captured()) n += e.text == text;
    return n;
  }
};

TEST_F(InteractorTest, TurningFromOneObjectToAnotherSwitchesTheTarget) {
  engine::Log::ClearCapture();
  Turn(kLeft);
  Frames(1);
  EXPECT_EQ(Looker()->interactable.Get(), Target("Left"));
  Turn(kRight);  // straight over, never a frame on nothing
  Frames(1);
  EXPECT_EQ(Looker()->interactable.Get(), Target("Right"));
  // One message per box: the switch counts as new although the target was never null in between.
  EXPECT_EQ(Said("New Interactable"), 2);
  Frames(3);
  EXPECT_EQ(Said("New Interactable"), 2) << "the same target counted as new again";
}

TEST_F(InteractorTest, CrosshairShowsWhatIsInSight) {
  Turn(kLeft);  // its own icon, at the default interact size since its size is 0 x 0
  Frames(1);
  EXPECT_EQ(Crosshair()->sprite.name, "door");
  EXPECT_EQ(Crosshair()->uiRect()->sizeDelta, (engine::Vec2{40, 40}));
  Turn(kRight);
  Frames(1);
  EXPECT_EQ(Crosshair()->sprite.name, "hand");

  // A hit on something that is not interactable leaves everything as it was.
  Turn(180);
  Frames(1);
  EXPECT_EQ(Crosshair()->sprite.name, "hand");
  EXPECT_EQ(Looker()->interactable.Get(), Target("Right"));

  // Cleared here so that the count below covers only the loss of the target. Two empty frames must
  // give a single "Default", so the reset runs on the change, not on every frame without a hit.
  engine::Log::ClearCapture();
  Turn(90);  // nothing at all
  Frames(2);
  EXPECT_EQ(Crosshair()->sprite.name, "dot");
  EXPECT_EQ(Crosshair()->uiRect()->sizeDelta, (engine::Vec2{8, 8}));
  EXPECT_EQ(Looker()->interactable.Get(), nullptr);
  EXPECT_EQ(Said("Default"), 1);
}

TEST_F(InteractorTest, KeyEUsesOnItsEdgeOnly) {
  Turn(kRight);
  Frames(1);
  engine::Input::SetKey("E", true);
  Frames(5);  // held: one use
  EXPECT_EQ(Count(), 1);
  // The key has to be seen up for a frame, or setting it down again would not make a new edge. The
  // second press then follows the first by six frames, 0.12 s.
  engine::Input::SetKey("E", false);
  Frames(1);
  engine::Input::SetKey("E", true);
  Frames(1);
  EXPECT_EQ(Count(), 2) << "the interactor bypasses the object's cooldown";
  EXPECT_TRUE(engine::Log::Contains("Interact Key Pressed for Right"));
}

TEST_F(InteractorTest, ButtonUsesTheTargetAndNothingWithoutOne) {
  auto* button = Object("UseButton")->GetComponent<engine::Button>();
  Turn(90);
  Frames(1);
  button->Click();
  EXPECT_EQ(Count(), 0);
  Turn(kLeft);
  Frames(1);
  // No frame runs between the two clicks, yet both count: a click acts at once on the target found
  // by the last frame.
  button->Click();
  button->Click();
  EXPECT_EQ(Count(), 2);
  EXPECT_TRUE(engine::Log::Contains("Button Interact Pressed for Left"));
}

}  // namespace
}  // namespace murk::testing
