/*
 * Checks how keys, buttons, touches and the cursor change from frame to frame. Changes made
 * between frames are collected and take effect in the next World frame, whose state then stays
 * fixed. An InputProbe component records what a script sees in each frame, and tests compare that
 * whole recording, so a press that comes late, twice or not at all shows up. The World is reset
 * and a new probe created before each test, because Input keeps its state globally.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/input/input_source.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "tests/engine/input/input_probe.h"

namespace engine::test {
namespace {

using Seen = InputProbe::Seen;
// The fields are held, went down, went up. In the frame of a press both of the first two are true;
// in the frame of a release only the last is.
constexpr Seen kUp{false, false, false}, kWentDown{true, true, false}, kHeld{true, false, false},
    kWentUp{false, false, true};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Log::ClearCapture();
    // Created after the reset, so its recording starts empty and holds just the frames that the
    // test runs.
    probe = GameObject::Create("probe")->AddComponent<InputProbe>();
  }
  void Frame() { World::Get().Frame(1 / 60.f); }
  // Not owned: the component belongs to the GameObject created in SetUp.
  InputProbe* probe = nullptr;
};

TEST_F(InputTest, PressedButtonIsDownForExactlyOneFrame) {
  Frame();
  // Pressed between the first and second frame, so the recording starts with an idle frame.
  // PressButton also releases by itself, one frame after the press.
  Input::PressButton("Pause");
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(probe->buttonFrames, (std::vector<Seen>{kUp, kWentDown, kWentUp, kUp}));
}

TEST_F(InputTest, HeldButtonFollowsSetAndRelease) {
  probe->button = "Run";
  Input::SetButton("Run", true);
  Frame();
  Frame();
  // Only a change from up to down counts as a press, so this frame must record kHeld and not a
  // second kWentDown.
  Input::SetButton("Run", true);  // setting it again is no new press
  Frame();
  Input::SetButton("Run", false);
  Frame();
  Frame();
  EXPECT_EQ(probe->buttonFrames, (std::vector<Seen>{kWentDown, kHeld, kHeld, kWentUp, kUp}));
}

TEST_F(InputTest, QuickTapBetweenFramesIsNotLost) {
  // The window delivers down and up before the next frame.
  InputSource::KeyDown("E");
  InputSource::KeyUp("E");
  InputSource::KeyDown("E");
  InputSource::KeyUp("E");
  // Two taps are four changes, and each gets a frame of its own so that scripts can see it. The
  // fifth frame shows that nothing is left over.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(probe->keyFrames, (std::vector<Seen>{kWentDown, kWentUp, kWentDown, kWentUp, kUp}));
}

TEST_F(InputTest, AChangeDuringAFrameIsSeenFromTheNextFrame) {
  Frame();
  Input::SetKey("E", true);
  EXPECT_FALSE(Input::GetKey("E")) << "this frame's state stays as it was read";
  Frame();
  // The change takes effect here, and it counts as a press in this frame although SetKey was
  // called during the previous one.
  EXPECT_TRUE(Input::GetKeyDown("E"));
}

TEST_F(InputTest, BoundKeysDriveButtonsAndTwoSourcesMakeOnePress) {
  probe->button = "Run";
  Input::SetKey("LeftShift", true);
  Frame();
  Input::SetButton("Run", true);  // the on-screen button joins in while the key is held
  Frame();
  // The button is down while any source holds it. SetButton still does, so this frame stays kHeld,
  // and the release comes only when the second source lets go.
  Input::SetKey("LeftShift", false);
  Frame();
  Input::SetButton("Run", false);
  Frame();
  EXPECT_EQ(probe->buttonFrames, (std::vector<Seen>{kWentDown, kHeld, kHeld, kWentUp}));
}

TEST_F(InputTest, MouseButtonsAreTheMouseKeys) {
  InputSource::MouseButton(0, true);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Mouse button 0 and the key "Mouse0" are one state under two names.
  EXPECT_TRUE(Input::GetKey("Mouse0"));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, UnknownKeyNamesAreLoggedOnceAndIgnored) {
  Input::SetKey("Enter", true);  // the key is called "Return"
  Input::SetKey("Enter", true);
  Frame();
  EXPECT_FALSE(Input::GetKey("Enter"));
  int warnings = 0;
  // Counts only warnings that name the key, so an unrelated warning cannot upset the result. Three
  // uses of the name may produce one.
  for (const LogEntry& e : Log::Captured())
    if (e.level == LogLevel::Warning && e.text.find("'Enter'") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
  Input::SetKey("W", true);
  Input::SetButton("Crouch", true);
  Input::BeginTouch(0, {10, 10});
  Frame();
  // The window gets no key-up events while another has the focus, so keys held at that moment
  // would otherwise stay down.
  InputSource::FocusLost();
  Frame();
  EXPECT_TRUE(Input::GetKeyUp("W"));
  EXPECT_TRUE(Input::GetButtonUp("Crouch"));
  // An ASSERT, because the next line reads touch 0. A canceled touch stays for one frame so that
  // scripts can react, and is then gone.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, WorldResetClearsInput) {
  Input::SetKey("W", true);
  Input::SetAxis("Horizontal", 1);
  Input::SetCursorVisible(false);
  Input::SetCursorLockState(CursorLockMode::Locked);
  Frame();
  World::Get().Reset();
  // Key changes show only after a frame, so one is run to prove that no pending press survived the
  // reset.
  World::Get().Frame(1 / 60.f);
  EXPECT_FALSE(Input::GetKey("W"));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
  EXPECT_TRUE(Input::cursorVisible());
  EXPECT_EQ(Input::cursorLockState(), CursorLockMode::None);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// The controls table: a script's keys press the same buttons as the window's keys.
TEST_F(InputTest, ScriptedKeysPressTheControlsTablesButtons) {
  struct Case {
    const char* key;
    const char* button;
  };
  // A key may press more than one button, as Escape does for Pause and Cancel, and a button may
  // have several keys, as E and Mouse0 do for Interact.
  const Case cases[] = {
      {"Escape", "Pause"},        {"P", "Pause"},          {"E", "Interact"},       {"Mouse0", "Interact"},
      {"F", "Flashlight"},        {"Tab", "Inventory"},    {"I", "Inventory"},      {"C", "Crouch"},
      {"LeftControl", "Crouch"},  {"LeftShift", "Run"},    {"Return", "Submit"},    {"Escape", "Cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " -> " + c.button);
    probe->button = c.button;
    // The probe is shared by all the cases, so the frames of the previous one are dropped first.
    // Each case ends with the key released, and the next starts from rest.
    probe->buttonFrames.clear();
    Input::PressKey(c.key);
    Frame();
    Frame();
    EXPECT_EQ(probe->buttonFrames, (std::vector<Seen>{kWentDown, kWentUp}));
  }
  EXPECT_EQ(Log::Count(LogLevel::Warning), 0) << "every button of the table is known to the model";
}

TEST_F(InputTest, KeysOfOtherButtonsLeaveAButtonAlone) {
  probe->button = "Flashlight";
  // All five are pressed before a single frame, so any one of them wrongly bound to Flashlight
  // would show as kWentDown.
  for (const char* key : {"E", "Escape", "Tab", "G", "LeftAlt"}) Input::PressKey(key);
  Frame();
  EXPECT_EQ(probe->buttonFrames, (std::vector<Seen>{kUp}));
}

}  // namespace
}  // namespace engine::test

// Stands outside the namespaces, so the type is named in full.
MURK_DEFINE_TYPE(engine::test::InputProbe)
