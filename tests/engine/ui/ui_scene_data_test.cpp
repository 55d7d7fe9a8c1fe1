// A HUD written as scene data, built by the scene loader: every field a screen needs is data.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/scene_file.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/scene/test_components.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

// The canvas is laid out for 1280 x 720 and follows the height. Objects refer to each other by
// name or by path: the button's target is Door, while the caption and the toggles' group are given
// from the root, as in HUD/Quality. Some values need work after loading: a slider value above its
// maximum, a label with no text and a group with no toggle on.
constexpr const char* kHud = R"({
  "scene": "Hud",
  "objects": [
    { "name": "Door", "components": [ { "type": "Recorder", "label": "door" } ] },
    { "name": "EventSystem",
      "components": [ { "type": "EventSystem", "horizontalAxis": "Mouse ScrollWheel", "pixelDragThreshold": 5 } ] },
    { "name": "HUD",
      "components": [ { "type": "UIRect" },
                      { "type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1 } ],
      "children": [
        { "name": "Battery",
          "components": [ { "type": "UIRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                            "anchoredPosition": [20, -20], "sizeDelta": [200, 30] },
                          { "type": "Image", "sprite": "bar_green", "imageType": "Filled" } ] },
        { "name": "Interact",
          "components": [ { "type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                            "anchoredPosition": [-40, 40], "sizeDelta": [120, 120] },
                          { "type": "Image", "sprite": "hand", "raycastTarget": true },
                          { "type": "Button", "transition": "SpriteSwap", "pressedSprite": "hand_down",
                            "onClick": [ { "target": "Door", "call": "Recorder.Interaction" } ] } ] },
        { "name": "Volume",
          "components": [ { "type": "UIRect" },
                          { "type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 12.4 } ] },
        { "name": "Language",
          "components": [ { "type": "UIRect" },
                          { "type": "Dropdown", "value": 1, "captionText": "HUD/Language/Label",
                            "options": [ { "text": "English" }, { "text": "Suomi", "image": "flag_fi" } ] } ],
          "children": [ { "name": "Label", "components": [ { "type": "Text", "fontSize": 28, "richText": false,
                                                            "color": "#FFCC00" } ] } ] },
        { "name": "Quality", "components": [ { "type": "ToggleGroup", "allowSwitchOff": false } ],
          "children": [
            { "name": "Low", "components": [ { "type": "Toggle", "isOn": false, "group": "HUD/Quality" } ] },
            { "name": "High", "components": [ { "type": "Toggle", "isOn": false, "group": "HUD/Quality" } ] } ] }
      ] }
  ] })";

TEST_F(UITest, HudBuiltFromSceneDataWorks) {
  // The call log is shared, so entries of earlier tests would spoil the count at the end.
  testing_components::Calls().clear();
  BuildResult built = SceneFile::Build(Json::parse(kHud), "hud.json", World::Get().ActiveScene());
  // A load error becomes a failure with its own text before the assertion below can end the test.
  for (const LoadError& e : built.errors) ADD_FAILURE() << e.ToString();
  ASSERT_TRUE(built.ok);
  // Activation comes after the whole file is built, so the objects that others refer to exist by
  // then.
  for (GameObject* root : built.roots) World::Get().Activate(root);
  // 1440 / 720 = 2, so a canvas unit is 2 pixels.
  Canvas::SetScreenSize({2560, 1440});
  // The group picks its toggle during this frame.
  Frames(1);

  auto* battery = GameObject::Find("Battery")->GetComponent<Image>();
  EXPECT_EQ(battery->imageType, Image::ImageType::Filled);
  Rect bar = battery->uiRect()->ScreenRect();
  // 20 units from the left are 40 pixels. The top edge is 20 units below the screen's, at 1440 -
  // 40 = 1400, and is read as y + height because y points up.
  EXPECT_NEAR(bar.x, 40, 1e-3f);
  EXPECT_NEAR(bar.y + bar.height, 1400, 1e-3f);

  auto* volume = GameObject::Find("Volume")->GetComponent<Slider>();
  EXPECT_EQ(volume->value, 10) << "the scene's 12.4 is brought into the range";

  auto* language = GameObject::Find("Language")->GetComponent<Dropdown>();
  auto* label = GameObject::Find("Label")->GetComponent<Text>();
  // The scene gives the label no text: it comes from the dropdown's option 1, counted from 0.
  EXPECT_EQ(label->text, "Suomi");
  EXPECT_EQ(label->fontSize, 28);
  EXPECT_EQ(language->options[1].image.name, "flag_fi");

  auto* low = GameObject::Find("Low")->GetComponent<Toggle>();
  EXPECT_TRUE(low->isOn) << "the group keeps one quality chosen";

  auto* es = EventSystem::current();
  ASSERT_NE(es, nullptr);
  EXPECT_EQ(es->horizontalAxis, "Mouse ScrollWheel");
  // The interact button sits 40 units in from the lower-right corner, scaled by 2.
  es->Tap({2560 - 80 - 10, 80 + 10});
  // The button covers x 2240 to 2480 and y 80 to 320, so the tap at (2470, 90) is 10 pixels inside
  // its corner. The click calls Recorder.Interaction on Door, which logs it under its label. Just
  // that entry is counted, as the log can hold other calls.
  auto& calls = testing_components::Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "door.Interaction"), 1);
}

}  // namespace
}  // namespace engine::test
