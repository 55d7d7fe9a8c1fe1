/*
 * Checks how a button reacts to clicks made in code and to presses sent through the event system.
 * The fixture places one button with an image before each test, and the tests count listener calls
 * or read the image's active sprite. Calls set up as scene data land in a log filled by a recorder
 * component, which tells them apart from listeners added in code.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/scene/test_components.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

class ButtonTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    // The call log outlives a single test, so it is emptied here; entries left by an earlier test
    // would otherwise be counted by SceneCalls.
    testing_components::Calls().clear();
    // The image spans x 100 to 300 and y 100 to 180, so {150, 140} in the tests hits it and {1000,
    // 900} does not.
    image = WidgetWith<Image>("interactBT", 100, 100, 200, 80);
    image->sprite = {"btn"};
    button = image->gameObject()->AddComponent<Button>();
  }

  int SceneCalls() const {
    auto& calls = testing_components::Calls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), "locker.Interaction"));
  }

  Image* image = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonTest, RemoveAllListenersReplacesCodeListenersAndKeepsSceneCalls) {
  auto* locker = GameObject::Create("Locker")->AddComponent<testing_components::Recorder>();
  locker->label = "locker";
  EventCall call;
  // The call names its target by object, component and operation; the recorder logs it under its
  // label, as locker.Interaction.
  call.target = locker->gameObject();
  call.component = "Recorder";
  call.operation = "Interaction";
  button->onClick.calls.push_back(call);

  int first = 0, second = 0;
  button->onClick.AddListener([&] { ++first; });
  // A trigger volume takes the interact button over.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([&] { ++second; });
  button->Click();

  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(SceneCalls(), 1);
}

// Each case turns off exactly one of the three flags, so a failure points at the one that was
// ignored.
struct DeadButtonCase {
  const char* name;
  bool interactable, componentEnabled, objectActive;
};

class ClickIgnored : public ButtonTest, public ::testing::WithParamInterface<DeadButtonCase> {};

TEST_P(ClickIgnored, WhenTheButtonCannotBeUsed) {
  const DeadButtonCase& c = GetParam();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  button->interactable = c.interactable;
  button->SetEnabled(c.componentEnabled);
  button->gameObject()->SetActive(c.objectActive);
  button->Click();
  EXPECT_EQ(clicks, 0);
  // Through the pointer as well.
  MakeEventSystem()->Tap({150, 140});
  EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClickIgnored,
                         ::testing::Values(DeadButtonCase{"NotInteractable", false, true, true},
                                           DeadButtonCase{"Disabled", true, false, true},
                                           DeadButtonCase{"Inactive", true, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ButtonTest, TapClicksOnlyWhenReleasedOverTheButton) {
  EventSystem* es = MakeEventSystem();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  es->Tap({150, 140});
  EXPECT_EQ(clicks, 1);
  es->PointerDown({150, 140});
  es->PointerUp({1000, 900});  // slid off before letting go
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, SpriteSwapShowsPressedAndDisabledLooks) {
  EventSystem* es = MakeEventSystem();
  button->transition = Selectable::Transition::SpriteSwap;
  button->pressedSprite = {"btn_pressed"};
  button->disabledSprite = {"btn_off"};

  es->PointerDown({150, 140});
  EXPECT_EQ(image->activeSprite().name, "btn_pressed");
  EXPECT_EQ(button->currentState, Selectable::SelectionState::Pressed);
  es->PointerUp({150, 140});
  EXPECT_EQ(image->activeSprite().name, "btn");
  EXPECT_EQ(image->sprite.name, "btn") << "the sprite itself is never overwritten";

  // A plain write runs no setter, so the new look is checked after a frame has passed;
  // SetInteractable below shows its effect with no frame between.
  button->interactable = false;  // written directly, as game code does
  Frames(1);
  EXPECT_EQ(image->activeSprite().name, "btn_off");
  button->SetInteractable(true);
  EXPECT_EQ(image->activeSprite().name, "btn");
}

}  // namespace
}  // namespace engine::test
