// The on-screen touch controls, driven by touches as the window feeds them (no display needed).
#include "engine/window/touch_rig.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_source.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

namespace engine::test {
namespace {

constexpr Vec2 kScreen{1280, 720};

class TouchRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Canvas::SetScreenSize(kScreen);
    World::Get().AddSystem(&rig);
    layout = TouchRig::LayoutFor(kScreen);
  }
  void TearDown() override {
    World::Get().RemoveSystem(&rig);
    Time::SetTimeScale(1);
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) World::Get().Frame(1 / 60.f);
  }
  Vec2 ButtonAt(std::string_view name) const {
    for (const TouchRig::Spot& s : layout.buttons)
      if (name == s.button) return s.centre;
    ADD_FAILURE() << "no button " << name;
    return {};
  }
  Vec2 Stick(float dx, float dy) const { return layout.stickCentre + Vec2{dx, dy} * layout.stickRadius; }

  ButtonFeed feed;
  TouchRig rig{feed};
  TouchRig::Layout layout;
};

TEST_F(TouchRigTest, JoystickFeedsHorizontalAndVertical) {
  EXPECT_FALSE(rig.shown());
  InputSource::TouchBegan(0, Stick(0.5f, 0));
  Frame();
  EXPECT_TRUE(rig.shown());
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), 0, 1e-4f);
  InputSource::TouchMoved(0, Stick(0, 3));  // far past the rim: full, not more
  Frame();
  EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-4f);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0, 1e-4f);
  InputSource::TouchMoved(0, Stick(0.05f, 0));  // resting near the middle
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  InputSource::TouchMoved(0, Stick(-1, 0));
  InputSource::TouchEnded(0, Stick(-1, 0));
  Frame(2);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(TouchRigTest, ButtonsAreHeldWhileTheFingerIsOnThem) {
  for (const char* name : {"Interact", "Run", "Crouch", "Flashlight", "Pause"}) {
    SCOPED_TRACE(name);
    InputSource::TouchBegan(3, ButtonAt(name));
    Frame(2);
    EXPECT_TRUE(Input::GetButton(name));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);  // the button's finger steers nothing
    InputSource::TouchEnded(3, ButtonAt(name));
    Frame(2);
    EXPECT_TRUE(Input::GetButtonUp(name));
  }
}

TEST_F(TouchRigTest, DraggingOnTheRightLooksAround) {
  Vec2 at{900, 300};
  InputSource::TouchBegan(1, at);
  Frame();
  InputSource::TouchMoved(1, at + Vec2{40, -20});
  Frame();
  // The same turn on every screen height and at every frame rate (the axis is a rate).
  float perPixel = kLookAxisSecondsPerPixel * 1080.f / kScreen.y;
  EXPECT_NEAR(Input::GetAxis("Mouse X") * Time::deltaTime(), 40 * perPixel, 1e-4f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y") * Time::deltaTime(), -20 * perPixel, 1e-4f);
  Frame();  // the finger rests: no more turning
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

class TouchRigWithHud : public TouchRigTest {
 protected:
  // A HUD widget over the screen rectangle r (pixels; the canvas is at the screen's own scale).
  void Widget(Rect r) {
    if (!canvas) {
      canvas = GameObject::Create("HUD");
      canvas->AddComponent<UIRect>();
      Canvas* c = canvas->AddComponent<Canvas>();
      c->referenceResolution = kScreen;
    }
    GameObject* w = GameObject::Create("Widget");
    w->transform().SetParent(&canvas->transform(), false);
    UIRect* rect = w->AddComponent<UIRect>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
    rect->anchoredPosition = r.min();
    rect->sizeDelta = r.size();
    w->AddComponent<Image>();
  }
  GameObject* canvas = nullptr;
};

TEST_F(TouchRigWithHud, FingerOnAWidgetIsLeftToTheWidget) {
  Widget({0, 0, kScreen.x / 2, kScreen.y});  // a map over the left half
  InputSource::TouchBegan(0, Stick(0.5f, 0));
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  InputSource::TouchBegan(1, {900, 300});  // the right half is still the look area
  Frame();
  InputSource::TouchMoved(1, {950, 300});
  Frame();
  EXPECT_GT(Input::GetAxis("Mouse X"), 0);
}

TEST_F(TouchRigWithHud, ButtonStepsAsideForTheGamesOwnInItsPlace) {
  Vec2 pause = ButtonAt("Pause");
  Widget({pause.x - 30, pause.y - 30, 60, 60});  // the HUD's own pause button
  InputSource::TouchBegan(0, pause);
  Frame();
  size_t withHud = rig.DrawItems().size();
  Frame();
  EXPECT_FALSE(Input::GetButton("Pause"));  // only the widget acts on this tap
  InputSource::TouchBegan(1, ButtonAt("Run"));
  Frame(2);
  EXPECT_TRUE(Input::GetButton("Run"));
  canvas->SetActive(false);
  Frame();
  EXPECT_EQ(rig.DrawItems().size(), withHud + 3);  // the rig's own pause button is back
}

TEST_F(TouchRigTest, WhilePausedOnlyThePauseButtonIsThere) {
  InputSource::TouchBegan(0, Stick(0.8f, 0));
  Frame();
  EXPECT_GT(Input::GetAxis("Horizontal"), 0.5f);
  size_t playing = rig.DrawItems().size();
  Time::SetTimeScale(0);
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);  // the stick lets go as the game pauses
  EXPECT_LT(rig.DrawItems().size(), playing);
  InputSource::TouchBegan(1, ButtonAt("Interact"));
  InputSource::TouchBegan(2, ButtonAt("Pause"));
  Frame(2);
  EXPECT_FALSE(Input::GetButton("Interact"));
  EXPECT_TRUE(Input::GetButton("Pause"));
}

TEST_F(TouchRigTest, HidingOrDisablingLetsGoAndDrawsNothing) {
  InputSource::TouchBegan(0, Stick(1, 0));
  InputSource::TouchBegan(1, ButtonAt("Run"));
  Frame(2);
  EXPECT_FALSE(rig.DrawItems().empty());
  rig.Hide();  // a key was pressed
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_FALSE(Input::GetButton("Run"));
  EXPECT_TRUE(rig.DrawItems().empty());
  rig.SetEnabled(false);
  InputSource::TouchBegan(2, Stick(1, 0));
  Frame();
  EXPECT_FALSE(rig.shown());
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(TouchRigTest, AfterTheModelIsResetTheStickStillWorks) {
  InputSource::TouchBegan(0, Stick(1, 0));
  Frame();
  World::Get().Reset();  // drops every touch and virtual axis
  Canvas::SetScreenSize(kScreen);
  InputSource::TouchBegan(0, Stick(-1, 0));
  Frame();
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -1, 1e-4f);
}

}  // namespace
}  // namespace engine::test
