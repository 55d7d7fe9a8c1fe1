/*
 * Checks what Input::GetAxis returns when virtual sticks, keys, scripts and the mouse feed it.
 * Virtual and scripted axes are visible at once and stay until changed or removed, whereas keys
 * and mouse motion are read after a World frame and motion lasts for that frame only. Input state
 * is global, so the fixture resets the World before each test. Mouse look is checked multiplied by
 * the frame time, because the axis is a rate and not a distance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/input_bindings.h"
#include "engine/input/input_source.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine::test {
namespace {

class AxisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Log::ClearCapture();
  }
  void Frame() { World::Get().Frame(1 / 60.f); }
};

// Feeds two virtual axes while enabled, as the on-screen joystick does.
class Joystick : public Component {
  MURK_COMPONENT(Joystick, Component)
 public:
  // Owning handles: each ties an axis registration to this component, and losing the handle ends
  // its registration.
  VirtualAxis horizontal, vertical;
  void OnEnable() override {
    // Assigning a new handle lets the component register again after it was disabled, without
    // being rebuilt.
    horizontal = Input::RegisterVirtualAxis("Horizontal");
    vertical = Input::RegisterVirtualAxis("Vertical");
  }
  void OnDisable() override {
    horizontal.Remove();
    vertical.Remove();
  }
};
MURK_DEFINE_TYPE(Joystick)

TEST_F(AxisTest, RegisteredVirtualAxisFeedsGetAxisUntilRemoved) {
  auto* stick = GameObject::Create("joystick")->AddComponent<Joystick>();
  // No frame has run yet, so this relies on AddComponent having called OnEnable already.
  stick->horizontal.Update(0.8f);
  stick->vertical.Update(-0.6f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.8f);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.6f);

  stick->SetEnabled(false);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
  stick->horizontal.Update(1);  // a removed handle feeds nothing
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);

  stick->SetEnabled(true);
  // Uses the handles registered by the second OnEnable; the removed ones would feed nothing.
  stick->horizontal.Update(0.5f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
  // Destroyed with its component without an OnDisable of its own: the handle still lets go.
  World::Get().DestroyImmediate(stick->gameObject());
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(AxisTest, HandleOwnsItsRegistration) {
  VirtualAxis a = Input::RegisterVirtualAxis("Mouse X");
  a.Update(0.3f);
  VirtualAxis b = std::move(a);
  // Moving hands over the single registration. The source is left empty, so its destructor cannot
  // end the registration that b now holds.
  EXPECT_FALSE(a.IsRegistered());
  EXPECT_TRUE(b.IsRegistered());
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.3f);
  {
    // The handle dies with this block, and the value 0.3 has to go with it.
    VirtualAxis scoped = std::move(b);
  }
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);
}

TEST_F(AxisTest, TheStrongestSourceWins) {
  VirtualAxis stick = Input::RegisterVirtualAxis("Horizontal");
  stick.Update(0.4f);
  Input::SetKey("A", true);
  Frame();
  // The largest magnitude wins, not the sum: -1 from the key beats 0.4 from the stick, where
  // adding would give -0.6.
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.f);
  Input::SetKey("A", false);
  Input::SetKey("D", true);
  Input::SetKey("RightArrow", true);
  Frame();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f) << "two keys one way are still 1";
  Input::SetKey("D", false);
  Input::SetKey("RightArrow", false);
  Frame();
  // The stick was not updated again; its 0.4 was kept all along and shows once the keys are up.
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f);
}

TEST_F(AxisTest, ScriptedAxisStaysUntilChanged) {
  Input::SetAxis("Vertical", 1);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.f);
  Input::SetAxis("Vertical", 0);
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
  // NaN must not get in: it would spread through any movement computed from the axis.
  Input::SetAxis("Vertical", std::nanf(""));
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(AxisTest, MouseMotionAndWheelLastOneFrame) {
  // Motion between two frames adds up: 30 + 20 gives 50 across, and -10 + 0 gives -10.
  InputSource::MouseDelta({30, -10});
  InputSource::MouseDelta({20, 0});
  InputSource::MouseWheel({0, 2});
  Frame();
  // The look axes are turn rates: times the frame time they give back the travel.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X") * Time::deltaTime(), 50 * kLookAxisSecondsPerPixel);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y") * Time::deltaTime(), -10 * kLookAxisSecondsPerPixel);
  // Unlike the look axes the wheel is not divided by the frame time: 2 steps read as 0.2, so 0.1 a
  // step.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.f);
}

// The player turns by axis x frame time: the same mouse travel must turn as far at every frame
// rate, and a frame with no game time (paused) must not divide by zero.
TEST_F(AxisTest, MouseTravelTurnsAsFarAtEveryFrameRate) {
  struct Case {
    float dt, timeScale;
    bool turns;
  };
  // The axis has to grow as the frame time shrinks. For 50 pixels it is 50 x 30 = 1500 times the
  // constant at 1/30 s, and 50 x 144 = 7200 times at 1/144 s.
  const Case cases[] = {{1 / 30.f, 1, true}, {1 / 60.f, 1, true}, {1 / 144.f, 1, true}, {1 / 60.f, 0.5f, true},
                        {1 / 60.f, 0, false}};
  for (const Case& c : cases) {
    Time::SetTimeScale(c.timeScale);
    InputSource::MouseDelta({50, 0});
    World::Get().Frame(c.dt);
    float axis = Input::GetAxis("Mouse X");
    // Checked apart from the product below, so that a division by zero in the paused frame is
    // reported as such.
    EXPECT_TRUE(std::isfinite(axis));
    EXPECT_NEAR(axis * Time::deltaTime(), c.turns ? 50 * kLookAxisSecondsPerPixel : 0.f, 1e-5f) << "dt " << c.dt;
  }
  // The time scale is shared by the whole process, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(AxisTest, UnknownAxisReadsZeroWithOneWarning) {
  // Misspelt on purpose. Read twice, it must warn only the first time, or a script asking each
  // frame would flood the log.
  EXPECT_EQ(Input::GetAxis("Horizonal"), 0.f);
  EXPECT_EQ(Input::GetAxis("Horizonal"), 0.f);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1) << "a built-in name is known before anyone sets it";
}

}  // namespace
}  // namespace engine::test
