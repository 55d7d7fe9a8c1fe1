/*
 * Checks that a drop-down's value, caption text and listeners stay in step while options are
 * chosen, cleared, added or removed. The fixture wires a caption and a listener that records the
 * indices it is given, so a test can compare what was announced with what is shown. Direct edits
 * of the options vector need a RefreshShownValue call afterwards to bring value and caption back
 * in line.
 */
#include "engine/ui/dropdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

class DropdownTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    dropdown = WidgetWith<Dropdown>("Language", 0, 0, 300, 60);
    caption = WidgetWith<Text>("Label", 0, 0, 300, 60, dropdown->gameObject());
    dropdown->captionText = caption;
    dropdown->AddOptions({"English", "Deutsch", "Polski"});
    // Added after the options, so the record holds only what a test causes later.
    dropdown->onValueChanged.AddListener([this](int i) { heard.push_back(i); });
  }
  Dropdown* dropdown = nullptr;
  Text* caption = nullptr;
  std::vector<int> heard;
};

struct ClampCase {
  int set, want;
};

class DropdownClamp : public DropdownTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(DropdownClamp, ValueStaysOnAnOption) {
  // Starts on the middle option, so that ending on 0 or 2 is a real move in every case.
  dropdown->SetValueWithoutNotify(1);
  dropdown->SetValue(GetParam().set);
  EXPECT_EQ(dropdown->value, GetParam().want);
  EXPECT_EQ(caption->text, dropdown->options[static_cast<size_t>(GetParam().want)].text);
}

INSTANTIATE_TEST_SUITE_P(Indices, DropdownClamp,
                         ::testing::Values(ClampCase{0, 0}, ClampCase{2, 2}, ClampCase{5, 2}, ClampCase{-1, 0}));

TEST_F(DropdownTest, ListenersHearTheIndexOfRealChanges) {
  dropdown->SetValue(2);
  dropdown->SetValue(2);
  dropdown->SetValue(9);  // clamps to 2: no change
  dropdown->ChooseOption(1);
  // The repeated 2 and the clamped 9 leave no entry, while ChooseOption reports its index just as
  // SetValue does.
  EXPECT_EQ(heard, (std::vector<int>{2, 1}));
  EXPECT_EQ(caption->text, "Deutsch");
}

TEST_F(DropdownTest, RebuildingTheOptionsKeepsTheCaptionTrue) {
  dropdown->SetValue(2);
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value, 0);
  EXPECT_EQ(caption->text, "");
  dropdown->AddOptions({"English", "Francais"});
  dropdown->SetValueWithoutNotify(1);
  dropdown->RefreshShownValue();
  EXPECT_EQ(caption->text, "Francais");
  // Options removed under the value: the caption shows the last one left, not a stale text.
  dropdown->options.pop_back();
  dropdown->RefreshShownValue();
  EXPECT_EQ(dropdown->value, 0);
  EXPECT_EQ(caption->text, "English");
}

TEST_F(DropdownTest, TapOpensTheListAndChoosingClosesIt) {
  // The image gives the pointer something to hit, and (150, 30) is the middle of the 300 x 60
  // widget.
  dropdown->gameObject()->AddComponent<Image>();
  MakeEventSystem()->Tap({150, 30});
  EXPECT_TRUE(dropdown->expanded);
  dropdown->ChooseOption(2);
  EXPECT_FALSE(dropdown->expanded);
  EXPECT_EQ(caption->text, "Polski");
}

}  // namespace
}  // namespace engine::test
