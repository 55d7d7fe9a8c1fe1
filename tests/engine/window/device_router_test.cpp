// Devices' SDL events, made up here, reaching the one input model (no display needed).
#include "engine/window/device_router.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/input_bindings.h"
#include "engine/time/time.h"
#include "engine/scene/world.h"

namespace engine::test {
namespace {

// Hand-made SDL events go through a DeviceRouter, and the tests check what the static Input
// queries then answer. The fixture's helpers build one event each and pass it to the router's
// Handle; Frame then runs one world frame, after which presses and releases are read. The router
// and its screen mapping belong to a single test, while World and Input are shared by the whole
// process, so each test starts with a reset. The turn rate and the reuse of finger numbers depend
// on router.Update, which the tests call themselves.
struct Seen {
  bool held, down, up;
  bool operator==(const Seen&) const = default;
};
// The order is held, down, up. A press counts as held in its first frame already, and a release no
// longer does.
constexpr Seen kWentDown{true, true, false}, kHeld{true, false, false}, kWentUp{false, false, true};

class DeviceRouterTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Get().Reset(); }
  void Frame() { World::Get().Frame(1 / 60.f); }
  // A fatal assertion in a helper ends only the helper, so the test body goes on after an event
  // the router did not accept.
  void Send(const SDL_Event& e) { ASSERT_TRUE(router.Handle(e, screen)); }
  void Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    Send(e);
  }
  // Every motion carries the same relative step, 5 right and 3 down, whatever x and y are. Tests
  // of the look axes rely on these two numbers, not on the difference between positions.
  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion = {};
      // SDL_Event is a union, so clearing the motion member wiped the type written above and it
      // has to be set again.
      e.motion.type = type;
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
      e.motion.xrel = 5;
      e.motion.yrel = 3;
    } else {
      e.button.which = which;
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    Send(e);
  }
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Send(e);
  }
  // All controller events carry the same instance id, 7, so a removal concerns the very device
  // whose sticks and buttons were used before. The id sits in a different union member for each
  // kind of event, hence the branches.
  void Pad(Uint32 type, int control, int value = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_CONTROLLERAXISMOTION) {
      e.caxis.which = 7;
      e.caxis.axis = static_cast<Uint8>(control);
      e.caxis.value = static_cast<Sint16>(value);
    } else if (type == SDL_CONTROLLERDEVICEREMOVED) {
      e.cdevice.which = 7;
    } else {
      e.cbutton.which = 7;
      e.cbutton.button = static_cast<Uint8>(control);
    }
    Send(e);
  }
  static Seen Button(const char* name) { return {Input::GetButton(name), Input::GetButtonDown(name), Input::GetButtonUp(name)}; }

  DeviceRouter router;
  // A window of 100 x 50 points drawn with 200 x 100 pixels.
  ScreenMapping screen{{100, 50}, {200, 100}};
};

TEST_F(DeviceRouterTest, KeysPressTheGamesButtonsForOneFrame) {
  struct Case {
    SDL_Scancode key;
    const char* button;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, "Pause"},   {SDL_SCANCODE_E, "Interact"},    {SDL_SCANCODE_F, "Flashlight"},
      {SDL_SCANCODE_TAB, "Inventory"},  {SDL_SCANCODE_I, "Inventory"},   {SDL_SCANCODE_LCTRL, "Crouch"},
      {SDL_SCANCODE_C, "Crouch"},       {SDL_SCANCODE_LSHIFT, "Run"},
  };
  // Inventory and Crouch come up twice, once per key. Each round ends with the release frame, so
  // the next one starts from a button that is up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Key(c.key, true);
    Key(c.key, true, true);  // the system's auto-repeat adds nothing
    Frame();
    EXPECT_EQ(Button(c.button), kWentDown);
    Frame();
    EXPECT_EQ(Button(c.button), kHeld);
    Key(c.key, false);
    Frame();
    EXPECT_EQ(Button(c.button), kWentUp);
  }
}

TEST_F(DeviceRouterTest, KeysWalkAndKeepTheirRawNames) {
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_LEFT, true);
  Frame();
  EXPECT_EQ(Input::GetAxis("Vertical"), 1);
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
  EXPECT_TRUE(Input::GetKeyDown("W"));
  // Reading the flag clears it: two keys went down, yet the second call finds nothing.
  EXPECT_TRUE(router.TakeOtherPress());
  EXPECT_FALSE(router.TakeOtherPress());
}

TEST_F(DeviceRouterTest, ButtonsOnlyTheWindowFeedsAreKnownBeforeTheirFirstPress) {
  Log::ClearCapture();
  DeviceRouter::DeclareButtons();
  Frame();
  EXPECT_FALSE(Input::GetButton("Flashlight"));
  EXPECT_FALSE(Input::GetButtonDown("Inventory"));
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0);
  // The counter gives a new name each time the test runs in one process, as with --gtest_repeat; a
  // fixed name would warn in the first run only.
  static int run = 0;  // the model warns once per name for the whole process
  EXPECT_FALSE(Input::GetButton("NoSuchButton" + std::to_string(++run)));
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);  // the model does warn about a real unknown
}

TEST_F(DeviceRouterTest, TwoKeysOnOneButtonHoldItUntilBothLetGo) {
  Key(SDL_SCANCODE_TAB, true);
  Key(SDL_SCANCODE_I, true);
  Frame();
  Key(SDL_SCANCODE_TAB, false);
  Frame();
  // One key is up but the other still holds the button, so neither a release nor a second press
  // may show.
  EXPECT_EQ(Button("Inventory"), kHeld);
  Key(SDL_SCANCODE_I, false);
  Frame();
  EXPECT_EQ(Button("Inventory"), kWentUp);
}

TEST_F(DeviceRouterTest, MouseIsInPixelsFromTheBottomLeft) {
  Mouse(SDL_MOUSEMOTION, 10, 0);
  Frame();
  // Points are doubled to pixels and y is flipped. Row 0 of 50 gives (50 - 1 - 0) * 2 = 98, and
  // the press at row 25 below gives 24 * 2 = 48.
  EXPECT_EQ(Input::mousePosition(), (Vec2{20, 98}));  // the top row of pixels, y up
  // The relative step of 5 points is 10 pixels, and 3 down becomes -6. The axis is a rate, so it
  // is multiplied by the frame time to get the turn back.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X") * Time::deltaTime(), 10 * kLookAxisSecondsPerPixel);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y") * Time::deltaTime(), -6 * kLookAxisSecondsPerPixel);
  Mouse(SDL_MOUSEBUTTONDOWN, 50, 25, SDL_BUTTON_RIGHT);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // What SDL makes up from fingers is left out.
  Mouse(SDL_MOUSEMOTION, 90, 40, 0, SDL_TOUCH_MOUSEID);
  Mouse(SDL_MOUSEBUTTONDOWN, 90, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
  Frame();
  // Still the place of the right button's press; the finger's made-up events would have moved it
  // to (180, 18).
  EXPECT_EQ(Input::mousePosition(), (Vec2{100, 48}));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(DeviceRouterTest, PressTakenByTheListNeverReachesTheWidgets) {
  int asked = 0;
  // The filter takes only its first press, and it is given the position in pixels from the bottom
  // left, as the model has it.
  router.SetPressFilter([&](Vec2 p) { return ++asked == 1 && p == Vec2{20, 98}; });
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 0);
  Mouse(SDL_MOUSEBUTTONUP, 10, 0);
  Frame();
  Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The release of a taken press must be swallowed as well, or widgets would see an up without a
  // down.
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Mouse(SDL_MOUSEBUTTONDOWN, 10, 0);  // the next press is the widgets' again
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  Frame();
  // Two mouse presses and one finger: touches go through the same filter, and the mouse release
  // does not ask it.
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(DeviceRouterTest, FingersBecomeTouchesWithSmallReusedIds) {
  auto began = [] {
    std::vector<int> ids;
    for (const Touch& t : Input::touches())
      if (t.phase == TouchPhase::Began) ids.push_back(t.fingerId);
    return ids;
  };
  Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 1002, 1.f, 0.f);
  Frame();
  ASSERT_EQ(began(), (std::vector<int>{0, 1}));
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{50, 75}));
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{199, 99}));  // the far corner is still on the screen
  // A number freed since the last frame is not given out yet: the new finger is seen at once.
  Finger(SDL_FINGERUP, 1001, 0.25f, 0.25f);
  // Finger 1001 gave back number 0 in this same frame, so 1003 gets 2. Reusing 0 at once would mix
  // an end and a beginning under one id.
  Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f);
  Frame();
  EXPECT_EQ(began(), std::vector<int>{2});
  EXPECT_EQ(Input::GetTouch(2).position, (Vec2{100, 50}));
  router.Update(1 / 60.f);
  Finger(SDL_FINGERDOWN, 1004, 0.1f, 0.1f);
  Frame();
  EXPECT_EQ(began(), std::vector<int>{0});  // once a frame has passed, the lowest free number again
}

TEST_F(DeviceRouterTest, ControllerSticksAndButtons) {
  Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  // No Frame has run yet. Both directions are pushed fully, so the limit leaves room for a
  // diagonal scaled to length 1, about 0.707 each.
  EXPECT_GT(Input::GetAxis("Horizontal"), 0.7f);  // a value, seen at once
  EXPECT_GT(Input::GetAxis("Vertical"), 0.7f);  // pushed up
  // 3000 of 32767 is about 0.09 of the way, and it must read as exactly 0.
  Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 3000);  // resting in the dead zone
  Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  // A turn rate, whatever the frame time.
  const float rate = GameControllers::kLookPixelsPerSecond * kLookAxisSecondsPerPixel;
  // Two very different frame times must give the same axis value; a turn per frame would differ
  // almost fivefold here.
  router.Update(1 / 30.f);
  EXPECT_NEAR(Input::GetAxis("Mouse X"), rate, 1e-4f);
  router.Update(1 / 144.f);
  EXPECT_NEAR(Input::GetAxis("Mouse X"), rate, 1e-4f);
  Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
  Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);
  Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Frame();
  EXPECT_EQ(Button("Interact"), kWentDown);
  EXPECT_EQ(Button("Submit"), kWentDown);
  EXPECT_EQ(Button("Pause"), kWentDown);
  // The left stick rests by now, so the full -1 comes from the D-pad alone.
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
  // Pulled out while held: nothing stays pressed or pushed.
  Pad(SDL_CONTROLLERDEVICEREMOVED, 0);
  router.Update(1 / 60.f);
  Frame();
  EXPECT_EQ(Button("Interact"), kWentUp);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
}

TEST_F(DeviceRouterTest, LosingFocusLetsGoOfEverything) {
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_TAB, true);
  Pad(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
  Frame();
  router.FocusLost();
  Frame();
  EXPECT_EQ(Input::GetAxis("Vertical"), 0);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_EQ(Button("Inventory"), kWentUp);
  // The touch is counted one frame later than the rest, as an ended touch can still be listed in
  // the frame that reports its end.
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  // Held keys came back up in the model; pressing again works at once.
  Key(SDL_SCANCODE_TAB, true);
  Frame();
  EXPECT_EQ(Button("Inventory"), kWentDown);
}

}  // namespace
}  // namespace engine::test
