/*
 * Checks that InputButtonEvents runs its onPress listeners once for each press of the button it
 * names. The fixture's listener counts the calls, and input takes effect when World runs a frame.
 * At time scale 0 the component reacts only if whilePaused is set.
 */
#include "engine/input/input_button_events.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine::test {
namespace {

class InputButtonEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    events = GameObject::Create("Keys")->AddComponent<InputButtonEvents>();
    events->button = "Flashlight";
    events->onPress.AddListener([this] { ++calls; });
  }
  // The time scale is global, and TearDown runs even after a failed assertion, so a paused clock
  // can't leak into the next test.
  void TearDown() override { Time::SetTimeScale(1); }
  void Frame() { World::Get().Frame(1 / 60.f); }
  InputButtonEvents* events = nullptr;
  int calls = 0;
};

TEST_F(InputButtonEventsTest, EachPressRunsTheCallsOnceHoldingDoesNotRepeat) {
  Frame();
  Input::PressKey("F");
  Frame();
  Frame();
  EXPECT_EQ(calls, 1);
  // SetKey holds the key until it is set to false, while PressKey lets go by itself. Five held
  // frames add just one call.
  Input::SetKey("F", true);
  for (int i = 0; i < 5; ++i) Frame();
  Input::SetKey("F", false);
  Frame();
  EXPECT_EQ(calls, 2);
  Input::PressButton("Flashlight");  // a controller or the touch button, same road
  Frame();
  EXPECT_EQ(calls, 3);
}

TEST_F(InputButtonEventsTest, WhileTimeStandsStillOnlyWhilePausedListensAndOtherButtonsNever) {
  // A press is down for one frame and up the next.
  auto press = [&](const char* key) {
    Input::PressKey(key);
    Frame();
    Frame();
  };
  Time::SetTimeScale(0);
  press("F");
  EXPECT_EQ(calls, 0) << "the pause panel is up";
  events->whilePaused = true;
  press("F");
  EXPECT_EQ(calls, 1);
  // whilePaused is still true here, so the button's name alone keeps the count at 1.
  press("E");
  events->button = "";
  press("F");
  EXPECT_EQ(calls, 1) << "another button, or none named, runs nothing";
}

}  // namespace
}  // namespace engine::test
