/*
 * Checks that toggles in a group act as one choice, and that a single toggle drives its check
 * mark. The fixture builds toggles that share a group and log their changes as a name plus + or -,
 * so a test can compare the final states and the order of the calls. The group makes its first
 * choice during a frame, so the group tests run one before they switch anything.
 */
#include "engine/ui/toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

class ToggleGroupTest : public UITest {
 protected:
  void SetUp() override {
    // Resets the world and makes the canvas, so it comes before any object is created.
    UITest::SetUp();
    group = GameObject::Create("Quality")->AddComponent<ToggleGroup>();
    for (const char* n : {"Low", "Medium", "High"}) {
      Toggle* t = WidgetWith<Toggle>(n, 0, 0, 10, 10);
      // Written as a field and before the listener is added, so the setup logs nothing.
      t->isOn = false;
      t->group = group;
      t->onValueChanged.AddListener([this, n](bool on) { heard.push_back(std::string(n) + (on ? "+" : "-")); });
      toggles.push_back(t);
    }
  }

  std::vector<bool> States() const {
    std::vector<bool> out;
    for (Toggle* t : toggles) out.push_back(t->isOn);
    return out;
  }

  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> heard;
};

TEST_F(ToggleGroupTest, KeepsOneOnAndTellsBothSides) {
  Frames(1);  // the group makes sure one is on before the first frame
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  heard.clear();

  toggles[2]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The toggle going off is told before the one going on.
  EXPECT_EQ(heard, (std::vector<std::string>{"Low-", "High+"}));

  // The one that is on cannot be switched off: some quality must stay chosen.
  toggles[2]->Click();
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
}

TEST_F(ToggleGroupTest, SwitchOffAllowedLetsAllBeOff) {
  group->allowSwitchOff = true;
  Frames(1);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  toggles[1]->Click();
  toggles[1]->Click();
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  // The log starts with Medium, so the frame above turned none on.
  EXPECT_EQ(heard, (std::vector<std::string>{"Medium+", "Medium-"}));
}

TEST_F(ToggleGroupTest, InactiveTogglesAreNotMembers) {
  toggles[0]->gameObject()->SetActive(false);
  // Set as a field, past the group, so two toggles end up on at once; the inactive one is neither
  // switched off nor listed.
  toggles[0]->isOn = true;
  Frames(1);
  toggles[1]->SetIsOn(true);
  EXPECT_TRUE(toggles[0]->isOn);
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}

TEST_F(UITest, ToggleCheckMarkFollowsTheState) {
  Toggle* t = WidgetWith<Toggle>("Mute", 0, 0, 10, 10);
  Image* check = WidgetWith<Image>("Checkmark", 0, 0, 10, 10, t->gameObject());
  t->graphic = check;
  t->SetIsOn(false);
  EXPECT_EQ(check->opacity, 0.f);
  t->Click();
  EXPECT_TRUE(t->isOn);
  // No frame has run, so the mark changes inside the click itself.
  EXPECT_EQ(check->opacity, 1.f);
}

}  // namespace
}  // namespace engine::test
