/*
 * Checks how a slider stores its value: limited to the range, rounded if asked, and reported to
 * listeners on a change. The value arrives by setter, by a range change, by fields filled in
 * before the object wakes, or from a pointer on the bar. Tests that listen attach the listener
 * after any setup that could notify it.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  float set, want;
};

class SliderValue : public UITest, public ::testing::WithParamInterface<SliderCase> {};

// The range is written straight to the fields, so the one notification comes from SetValue. A new
// case needs a wanted value different from the slider's starting one, or nothing is heard.
TEST_P(SliderValue, IsClampedAndRounded) {
  const SliderCase& c = GetParam();
  Slider* s = WidgetWith<Slider>("s", 0, 0, 100, 20);
  s->minValue = c.min;
  s->maxValue = c.max;
  s->wholeNumbers = c.whole;
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  s->SetValue(c.set);
  EXPECT_EQ(s->value, c.want);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], c.want) << "listeners hear the stored value";
}

// In the last case 12.7 ends at 10, not at the rounded 13, which lies outside the range.
INSTANTIATE_TEST_SUITE_P(Values, SliderValue,
                         ::testing::Values(SliderCase{"Inside", 0, 1, false, 0.25f, 0.25f},
                                           SliderCase{"AboveMax", 0, 1, false, 7, 1},
                                           SliderCase{"BelowMin", 0.5f, 2, false, -3, 0.5f},
                                           SliderCase{"WholeRoundsUp", 0, 10, true, 3.6f, 4},
                                           SliderCase{"WholeRoundsDown", 0, 10, true, 3.4f, 3},
                                           SliderCase{"WholeClampsFirst", 0, 10, true, 12.7f, 10}),
                         [](const auto& test) { return std::string(test.param.name); });

// The two notifications are the change to 0.5 and the change to 1; the repeats and the silent
// setter add none.
TEST_F(UITest, SliderTellsOnlyRealChangesAndRejectsNotANumber) {
  Slider* s = WidgetWith<Slider>("volume", 0, 0, 100, 20);
  int heard = 0;
  s->onValueChanged.AddListener([&](float) { ++heard; });
  s->SetValue(0.5f);
  s->SetValue(0.5f);
  s->SetValue(9);
  s->SetValue(9);  // clamps to 1 again: no change
  s->SetValueWithoutNotify(0.2f);
  EXPECT_EQ(heard, 2);
  // Not-a-number compares false with both limits, so a plain range check would let it through; the
  // old value must stay.
  s->SetValue(std::nanf(""));
  EXPECT_EQ(s->value, 0.2f);
  EXPECT_EQ(heard, 2);
}

TEST_F(UITest, SliderRangeChangeMovesTheValueIn) {
  Slider* s = WidgetWith<Slider>("sensitivity", 0, 0, 100, 20);
  // The maximum is raised first, since 8 would otherwise be cut to the default maximum of 1.
  s->SetMaxValue(10);
  s->SetValue(8);
  float heard = -1;
  s->onValueChanged.AddListener([&](float v) { heard = v; });
  // Lowering the maximum moves the value from 8 to 5 and notifies, just as a direct set would.
  s->SetMaxValue(5);
  EXPECT_EQ(s->value, 5);
  EXPECT_EQ(heard, 5);
  EXPECT_EQ(s->normalizedValue(), 1);
}

TEST_F(UITest, SceneValueOutsideTheRangeIsBroughtInWhenItWakes) {
  GameObject* go = Widget("s", 0, 0, 100, 20);
  go->SetActive(false);  // as a scene file builds its objects: fields first, then Awake
  Slider* s = go->AddComponent<Slider>();
  s->maxValue = 10;
  s->wholeNumbers = true;
  s->value = 42.3f;
  // Activation wakes the slider, and 42.3 is brought down to 10.
  go->SetActive(true);
  EXPECT_EQ(s->value, 10);
}

// The bar covers x from 100 to 500. A press at 200 gives 100 / 400 * 4 = 1, and 390 gives 2.9,
// which rounds to 3.
TEST_F(UITest, SliderFollowsThePointerAndMovesItsFill) {
  EventSystem* es = MakeEventSystem();
  Slider* s = WidgetWith<Slider>("bar", 100, 100, 400, 40);
  s->gameObject()->AddComponent<Image>();  // what the pointer hits
  // Its own size is zero, so the final width of 400 comes entirely from the anchor the slider
  // moves.
  GameObject* fill = Widget("fill", 0, 0, 0, 0, s->gameObject());
  s->fillRect = fill->GetComponent<UIRect>();
  s->minValue = 0;
  s->maxValue = 4;
  s->wholeNumbers = true;

  es->PointerDown({200, 120});  // a quarter of the way
  EXPECT_EQ(s->value, 1);
  es->PointerMove({390, 120});  // drags past the threshold: about three quarters
  EXPECT_EQ(s->value, 3);
  // Beyond the end of the bar the drag continues and the value stops at the maximum.
  es->PointerMove({2000, 120});
  EXPECT_EQ(s->value, 4);
  es->PointerUp({2000, 120});
  EXPECT_EQ(fill->GetComponent<UIRect>()->anchorMax.x, 1);
  EXPECT_EQ(fill->GetComponent<UIRect>()->ScreenRect().width, 400);
}

}  // namespace
}  // namespace engine::test
