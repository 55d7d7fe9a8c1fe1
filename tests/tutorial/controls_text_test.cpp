// The tutorial's and the hints' texts in the words of the device: the touch wording on a touch
// screen, the mouse and the bound keys on a desktop, read again each time the panel shows.
#include <gtest/gtest.h>

#include "engine/input/input_bindings.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/text.h"
#include "localization/localization_controller.h"
#include "tests/engine/scene/content_fixture.h"
#include "tutorial/controls_text.h"

namespace {

using engine::GameObject;

struct WordingCase {
  const char* name;
  bool touch;
  // In placeholder order: the first action's key fills {0}, the second {1}.
  std::vector<std::string> actions;
  const char* rebindAction;  // moved to the key Y between the two showings
  const char* first;
  const char* second;
};

// Touch flag, key bindings and loaded texts are static state, so they are put back after each
// test.
class ControlsTextTest : public ContentFixture, public ::testing::WithParamInterface<WordingCase> {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    LocalizationController::Reset();
    engine::ResetKeyBindings();
    // The raw string needs its own delimiter because the text contains a closing bracket followed
    // by a quote, which would end a plain one.
    Write("Localizations/English.json", R"json({"Tutorial": {
        "Walk": "Use the stick on the left to walk", "WalkDesktop": "Walk with {0} {1} {2} {3}",
        "Lamp": "Tap the flashlight button", "LampDesktop": "Take it ({0}), light it ({1})"}})json");
  }
  void TearDown() override {
    engine::SystemInfo::touchScreen = false;
    engine::ResetKeyBindings();
    LocalizationController::Reset();
    ContentFixture::TearDown();
  }
};

TEST_P(ControlsTextTest, ThePanelSpeaksOfTheDevicesControlsAsTheyAreBoundWhenItShows) {
  const WordingCase& c = GetParam();
  engine::SystemInfo::touchScreen = c.touch;
  GameObject* panel = GameObject::Create("Panel");
  // Hidden while it is set up, so the keys and actions are in place before the first showing.
  panel->SetActive(false);
  engine::Text* text = panel->AddComponent<engine::Text>();
  auto* words = panel->AddComponent<ControlsText>();
  // The number of actions picks the text: four for walking, two for the lamp.
  bool walk = c.actions.size() == 4;
  words->touchKey = walk ? "Walk" : "Lamp";
  words->desktopKey = walk ? "WalkDesktop" : "LampDesktop";
  words->actions = c.actions;
  panel->SetActive(true);
  // No frame runs in between, so switching the panel on has to write the text at once.
  EXPECT_EQ(text->text, c.first);
  panel->SetActive(false);
  if (c.rebindAction) {
    ASSERT_TRUE(engine::RebindPrimaryKey(c.rebindAction, "Y"));
  }
  // Showing the panel again must pick up the new binding; a text kept from the first showing would
  // still name the old key.
  panel->SetActive(true);
  EXPECT_EQ(text->text, c.second);
}

// Moving Vertical+ to Y changes the first key alone, from W A S D to Y A S D. The touch case
// rebinds as well, yet its wording names no keys and stays the same. An action without a binding
// shows as a question mark and leaves the other key intact.
INSTANTIATE_TEST_SUITE_P(
    Devices, ControlsTextTest,
    ::testing::Values(
        WordingCase{"DesktopWalk", false, {"Vertical+", "Horizontal-", "Vertical-", "Horizontal+"}, "Vertical+",
                    "Walk with W A S D", "Walk with Y A S D"},
        WordingCase{"DesktopLamp", false, {"Interact", "Flashlight"}, "Flashlight", "Take it (E), light it (F)",
                    "Take it (E), light it (Y)"},
        WordingCase{"TouchWalk", true, {"Vertical+", "Horizontal-", "Vertical-", "Horizontal+"}, "Vertical+",
                    "Use the stick on the left to walk", "Use the stick on the left to walk"},
        WordingCase{"UnknownAction", false, {"Jump", "Flashlight"}, nullptr, "Take it (?), light it (F)",
                    "Take it (?), light it (F)"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
