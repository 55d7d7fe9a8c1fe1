/*
 * Checks where a UIRect lands on the screen and how points convert between screen and local space.
 * Anchors, pivot, position and size are given in canvas units, and the canvas scale and the scales
 * of parent transforms turn them into pixels. Most tests change the screen size or a field and
 * then read the rectangle again, so the results must follow the current values.
 */
#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

// The tolerance is needed because scales such as 2/3 have no exact float value.
void ExpectRect(Rect got, Rect want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.width, want.width, 1e-3f);
  EXPECT_NEAR(got.height, want.height, 1e-3f);
}

struct ScaleCase {
  const char* name;
  Vec2 screen;
  // At 0 the scale follows the screen's width against the reference, at 1 its height.
  float match;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  Rect want;
};

class CanvasScaling : public UITest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, PlacesTheWidgetOnTheScreen) {
  const ScaleCase& c = GetParam();
  Canvas::SetScreenSize(c.screen);
  canvas->matchWidthOrHeight = c.match;
  // The zeros are placeholders; each layout field is overwritten below from the case.
  UIRect* r = Widget("w", 0, 0, 0, 0)->GetComponent<UIRect>();
  r->anchorMin = c.anchorMin;
  r->anchorMax = c.anchorMax;
  r->pivot = c.pivot;
  r->anchoredPosition = c.position;
  r->sizeDelta = c.size;
  ExpectRect(r->ScreenRect(), c.want);
}

// At 1280 x 720 the scale is 1 / 1.5, so a size of 300 becomes 200. Top right on the wide phone
// with scale 1: the pivot is at (2320, 1060), and taking off 100 gives (2220, 960). Following the
// width, the offset of 20 plus the size of 100 is scaled together, hence 120 * 1.21875.
INSTANTIATE_TEST_SUITE_P(
    TwoWindowSizes, CanvasScaling,
    ::testing::Values(
        ScaleCase{"CornerAtReference", {1920, 1080}, 0, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100}, {100, 50, 200, 100}},
        ScaleCase{"CornerAt720p", {1280, 720}, 0, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100},
                  {100 / 1.5f, 50 / 1.5f, 200 / 1.5f, 100 / 1.5f}},
        ScaleCase{"CentreAt720p", {1280, 720}, 0.5f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300},
                  {640 - 100, 360 - 100, 200, 200}},
        // A wide phone that follows the height: nothing grows, stretched widgets get wider.
        ScaleCase{"StretchOnWidePhone", {2340, 1080}, 1, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 2340, 1080}},
        ScaleCase{"TopRightOnWidePhone", {2340, 1080}, 1, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100},
                  {2220, 960, 100, 100}},
        // The same phone following the width: everything grows by 2340 / 1920.
        ScaleCase{"TopRightFollowingWidth", {2340, 1080}, 0, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100},
                  {2340 - 120 * 1.21875f, 1080 - 120 * 1.21875f, 121.875f, 121.875f}}),
    [](const auto& test) { return std::string(test.param.name); });

// The panel's 400 units at scale 0.5 cover 100 to 300. The child's corner sits at 300 and its 100
// units shrink to 50, so it starts at 250. Halving the screen halves all of these.
TEST_F(UITest, NestedWidgetsFollowTheirParentsRectAndScale) {
  GameObject* panel = Widget("panel", 100, 100, 400, 400);
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});
  UIRect* child = Widget("child", 0, 0, 100, 100, panel)->GetComponent<UIRect>();
  child->anchorMin = child->anchorMax = child->pivot = {1, 1};  // in the parent's top-right corner

  ExpectRect(panel->GetComponent<UIRect>()->ScreenRect(), {100, 100, 200, 200});
  ExpectRect(child->ScreenRect(), {250, 250, 50, 50});
  Canvas::SetScreenSize({960, 540});
  ExpectRect(child->ScreenRect(), {125, 125, 25, 25});
}

// A root canvas ignores its own position and size, so stray values in those fields cannot shift
// the interface.
TEST_F(UITest, RootCanvasCoversTheScreenWhateverItsFields) {
  UIRect* root = canvasObject->GetComponent<UIRect>();
  root->anchoredPosition = {500, 500};
  root->sizeDelta = {10, 10};
  Canvas::SetScreenSize({1280, 720});
  ExpectRect(root->ScreenRect(), {0, 0, 1280, 720});
  EXPECT_NEAR(canvas->ScreenScale(), 1280 / 1920.f, 1e-6f);
}

TEST_F(UITest, DegenerateSizesKeepAUsableScale) {
  Canvas::SetScreenSize({0, 0});
  EXPECT_EQ(canvas->ScreenScale(), 1.f);
  // A valid screen size comes back first, so the zero reference width alone causes the fallback to
  // 1.
  Canvas::SetScreenSize({1280, 720});
  canvas->referenceResolution = {0, 1080};
  EXPECT_EQ(canvas->ScreenScale(), 1.f);
}

TEST_F(UITest, ScreenPointConvertsToThePivotRelativeLocalPoint) {
  UIRect* pad = Widget("pad", 860, 440, 200, 200)->GetComponent<UIRect>();
  pad->pivot = {0.5f, 0.5f};
  // Moving the pivot to the centre would shift the widget, so the position moves by half the size
  // too: 860 + 100 = 960 and 440 + 100 = 540.
  pad->anchoredPosition = {960, 540};
  for (Vec2 screen : {Vec2{1920, 1080}, Vec2{1280, 720}}) {
    Canvas::SetScreenSize(screen);
    float s = screen.x / 1920;
    Vec2 local;
    Vec2 centre = screen / 2;
    // The offset is scaled with the screen, so the local answer must be (60, -30) at both sizes.
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(pad, centre + Vec2{60 * s, -30 * s}, local));
    EXPECT_NEAR(local.x, 60, 1e-3f);
    EXPECT_NEAR(local.y, -30, 1e-3f);
  }
  // With a zero scale on x the conversion cannot be inverted: it must report failure and leave the
  // output as it was.
  pad->transform().SetLocalScale({0, 1, 1});
  Vec2 local{7, 7};
  EXPECT_FALSE(ScreenPointToLocalPointInRectangle(pad, {960, 540}, local));
  EXPECT_EQ(local, (Vec2{7, 7}));
}

// The icon's parent is scaled by 2 on top of the canvas's 2/3, and both must be undone to find the
// position. The target x of 1000 lies outside the panel, which ends near 733.
TEST_F(UITest, SetScreenPositionPutsThePivotUnderThePoint) {
  Canvas::SetScreenSize({1280, 720});
  GameObject* panel = Widget("panel", 300, 200, 400, 400);
  panel->transform().SetLocalScale({2, 2, 1});
  UIRect* icon = Widget("icon", 10, 10, 50, 50, panel)->GetComponent<UIRect>();
  icon->pivot = {0.5f, 0.5f};
  icon->SetScreenPosition({1000, 123});
  // Local points are measured from the pivot, so (0, 0) is the pivot itself.
  Vec2 at = icon->LocalToScreen({0, 0});
  EXPECT_NEAR(at.x, 1000, 1e-3f);
  EXPECT_NEAR(at.y, 123, 1e-3f);
}

}  // namespace
}  // namespace engine::test
