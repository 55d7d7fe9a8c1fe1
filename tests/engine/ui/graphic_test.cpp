/*
 * Covers what graphics show: fades of opacity, the fill amount, the combined draw colour and rich
 * text. A fade advances with the frames, so tests start one, run frames of a chosen length and
 * compare opacity with the linear share of the elapsed time. The rich text cases need no world and
 * call the stripping function directly.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

struct FadeCase {
  const char* name;
  float timeScale;
  bool ignoreTimeScale;
  // Measured after one second of unscaled frame time, so at half speed a fade on game time has
  // reached 0.5.
  float opacityAfterOneSecond;
};

class CrossFade : public UITest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(CrossFade, FollowsOrIgnoresTheTimeScale) {
  const FadeCase& c = GetParam();
  Image* panel = WidgetWith<Image>("levelPanel", 0, 0, 1920, 1080);
  panel->opacity = 0;
  Time::SetTimeScale(c.timeScale);
  panel->CrossFadeAlpha(1, 1, c.ignoreTimeScale);
  Frames(2, 0.25f);
  EXPECT_NEAR(panel->opacity, c.opacityAfterOneSecond / 2, 1e-4f) << "half way";
  Frames(2, 0.25f);
  EXPECT_NEAR(panel->opacity, c.opacityAfterOneSecond, 1e-4f);
  // A fade that has not reached its target still counts as running, including one held at 0 by a
  // paused clock.
  EXPECT_EQ(panel->IsFading(), c.opacityAfterOneSecond < 1);
}

INSTANTIATE_TEST_SUITE_P(Fades, CrossFade,
                         ::testing::Values(FadeCase{"RealTimeWhilePaused", 0, true, 1},
                                           FadeCase{"GameTimeWhilePaused", 0, false, 0},
                                           FadeCase{"GameTimeAtHalfSpeed", 0.5f, false, 0.5f},
                                           FadeCase{"RealTimeAtHalfSpeed", 0.5f, true, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(UITest, FadeTargetsAndShortcuts) {
  Image* img = WidgetWith<Image>("img", 0, 0, 10, 10);
  // With a duration of 0 the value is set without waiting for a frame, and the target is limited
  // to 1.
  img->CrossFadeAlpha(100, 0, true);  // "fully opaque" written as 100
  EXPECT_EQ(img->opacity, 1.f);
  img->CrossFadeAlpha(0, 2, true);
  Frames(1, 0.5f);
  // A quarter of the two seconds has passed: 1 - 0.5 / 2 = 0.75.
  EXPECT_NEAR(img->opacity, 0.75f, 1e-4f);
  // A new fade starts from where the old one got to.
  img->CrossFadeAlpha(1, 1, true);
  Frames(1, 0.5f);
  // Halfway from 0.75 to 1, not from 0 or from the earlier fade's start.
  EXPECT_NEAR(img->opacity, 0.875f, 1e-4f);
  // Switching the widget off stops the fade where it is.
  img->gameObject()->SetActive(false);
  Frames(3, 0.5f);
  EXPECT_NEAR(img->opacity, 0.875f, 1e-4f);
  EXPECT_FALSE(img->IsFading());
  // An inactive widget takes the value at once.
  img->CrossFadeAlpha(0.25f, 5, true);
  EXPECT_EQ(img->opacity, 0.25f);
}

TEST_F(UITest, FadeOfADestroyedWidgetIsDroppedAndOthersGoOn) {
  Image* gone = WidgetWith<Image>("gone", 0, 0, 10, 10);
  Image* kept = WidgetWith<Image>("kept", 0, 0, 10, 10);
  gone->CrossFadeAlpha(0, 1, false);
  kept->CrossFadeAlpha(0, 1, false);
  // Destroyed while its fade is pending, so the frames that follow must pass over it and still
  // finish the other fade.
  World::Get().DestroyImmediate(gone->gameObject());
  Frames(4, 0.25f);
  EXPECT_EQ(kept->opacity, 0.f);
  EXPECT_FALSE(kept->IsFading());
}

TEST_F(UITest, FillAmountStaysWithinZeroToOne) {
  Image* bar = WidgetWith<Image>("bar", 0, 0, 10, 10);
  bar->SetFillAmount(160.f / 100.f);
  EXPECT_EQ(bar->fillAmount, 1.f);
  bar->SetFillAmount(-0.5f);
  EXPECT_EQ(bar->fillAmount, 0.f);
  // This skips the limit in SetFillAmount, so the getter has to apply it again on reading.
  bar->fillAmount = 3;  // written directly, as scene data may
  EXPECT_EQ(bar->FillAmount(), 1.f);
}

TEST_F(UITest, DrawColourCombinesColourTintAndOpacity) {
  Image* img = WidgetWith<Image>("img", 0, 0, 10, 10);
  img->color = {1, 1, 1, 0.5f};
  img->tint = {0.5f, 1, 1, 1};
  img->opacity = 0.5f;
  // Channels multiply one by one: red is 1 * 0.5, and alpha is 0.5 * 1 * 0.5 = 0.25.
  EXPECT_EQ(img->DrawColor(), (Color{0.5f, 1, 1, 0.25f}));
}

TEST_F(UITest, ImageBringsItsOwnRect) {
  GameObject* go = GameObject::Create("bare");
  go->transform().SetParent(&canvasObject->transform(), false);
  Image* img = go->AddComponent<Image>();
  EXPECT_NE(img->uiRect(), nullptr);
}

struct StripCase {
  const char* in;
  const char* out;
};

class RichText : public ::testing::TestWithParam<StripCase> {};

TEST_P(RichText, StripsOnlyMarkup) { EXPECT_EQ(StripRichText(GetParam().in), GetParam().out); }

// Known tags go, with or without a value. Unknown names, a tag with no closing bracket, an empty
// value after "=" and loose angle brackets stay as text.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichText,
    ::testing::Values(StripCase{"<b>YOU DIED</b>", "YOU DIED"}, StripCase{"<color=#FF0000>red</color> eyes", "red eyes"},
                      StripCase{"<size=40><i>Level 0</i></size>", "Level 0"}, StripCase{"a < b > c", "a < b > c"},
                      StripCase{"<foo>bar</foo>", "<foo>bar</foo>"}, StripCase{"<b unclosed", "<b unclosed"},
                      StripCase{"<size=>x", "<size=>x"}, StripCase{"", ""}));

TEST_F(UITest, TextShowsMarkupOnlyWithoutRichText) {
  Text* t = WidgetWith<Text>("t", 0, 0, 10, 10);
  t->SetText("<b>+50</b> gold");
  EXPECT_EQ(t->VisibleText(), "+50 gold");
  // Changing the flag alone changes the result, so the raw text is kept and the markup is removed
  // on reading.
  t->richText = false;
  EXPECT_EQ(t->VisibleText(), "<b>+50</b> gold");
}

}  // namespace
}  // namespace engine::test
