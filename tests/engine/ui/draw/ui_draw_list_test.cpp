/*
 * Checks the list of draw items built from the live widgets: its order, the screen rectangles and
 * colours of the items, and what is left out. Tests place widgets in canvas units, build the list
 * and compare it, often by colour alone. A new build reflects the widgets as they are at that
 * moment, so a test can change one and build again to see the effect. The last group works on a
 * drop-down, whose open rows are both drawn and pressed.
 */
#include "engine/ui/draw/ui_draw_list.h"

#include <gtest/gtest.h>

#include "engine/ui/draw/dropdown_list.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/outline.h"
#include "engine/ui/ui_raycast.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Starts with the limits reversed so that the first vertex replaces them all. An item with no
// triangles comes back with a negative width and height.
Rect Bounds(const UIDrawItem& item) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const UIVertex& v : item.triangles) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void ExpectRect(Rect got, Rect want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.width, want.width, 0.01f);
  EXPECT_NEAR(got.height, want.height, 0.01f);
}

class UIDrawListTest : public UITest {
 protected:
  // Without a parent the widget goes under the fixture's own canvas; with one, the rectangle
  // counts from the parent's corner.
  Image* Colored(const char* name, Rect r, Color c, GameObject* parent = nullptr) {
    Image* img = WidgetWith<Image>(name, r.x, r.y, r.width, r.height, parent);
    img->color = c;
    return img;
  }
  std::vector<Color> Colors() {
    std::vector<Color> out;
    for (const UIDrawItem& i : BuildUIDrawList()) out.push_back(i.color);
    return out;
  }
};

TEST_F(UIDrawListTest, WidgetsDrawInHierarchyOrderScaledToTheScreen) {
  // Half of 1920 x 1080 canvas units each way, so 400 x 200 units become 200 x 100 pixels. The
  // child's {0, 0} is its parent's corner, hence {50, 50} on screen.
  Canvas::SetScreenSize({960, 540});
  Image* parent = Colored("parent", {100, 100, 400, 200}, kRed);
  Colored("child", {0, 0, 100, 100}, kGreen, parent->gameObject());
  Colored("later sibling", {600, 100, 100, 100}, kBlue);
  std::vector<UIDrawItem> items = BuildUIDrawList();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].color, kRed);
  EXPECT_EQ(items[1].color, kGreen);
  EXPECT_EQ(items[2].color, kBlue);
  ExpectRect(Bounds(items[0]), {50, 50, 200, 100});
  ExpectRect(Bounds(items[1]), {50, 50, 50, 50});
}

// The frame lies outside the rectangle, over the button's own image and under its caption, scaled
// with the canvas and faded with the image; switched off it is gone.
TEST_F(UIDrawListTest, OutlineFramesItsRectangleBetweenTheImageAndTheChildren) {
  Canvas::SetScreenSize({960, 540});
  Image* button = Colored("button", {100, 100, 400, 200}, kRed);
  Outline* outline = button->gameObject()->AddComponent<Outline>();
  outline->effectColor = kBlue;
  outline->effectDistance = {10, 20};
  Colored("caption", {0, 0, 100, 100}, kGreen, button->gameObject());
  std::vector<UIDrawItem> items = BuildUIDrawList();
  ASSERT_EQ(Colors(), (std::vector<Color>{kRed, kBlue, kGreen}));
  // Distances of 10 and 20 units are 5 and 10 pixels here: 50 - 5 = 45 and 200 + 2 * 5 = 210
  // across, 50 - 10 = 40 and 100 + 2 * 10 = 120 up.
  ExpectRect(Bounds(items[1]), {45, 40, 210, 120});
  ASSERT_EQ(items[1].triangles.size(), 4u * 6u);  // four bars, two triangles each
  for (const UIVertex& v : items[1].triangles) {
    bool inside = v.position.x > 50.01f && v.position.x < 249.99f && v.position.y > 50.01f && v.position.y < 149.99f;
    EXPECT_FALSE(inside) << v.position.x << ", " << v.position.y;
  }
  button->opacity = 0.5f;
  EXPECT_NEAR(BuildUIDrawList()[1].color.a, 0.5f, 1e-5f);
  button->opacity = 1;
  outline->SetEnabled(false);
  EXPECT_EQ(Colors(), (std::vector<Color>{kRed, kGreen}));
}

TEST_F(UIDrawListTest, HigherSortingOrderDrawsOnTop) {
  GameObject* top = GameObject::Create("Top");
  top->AddComponent<UIRect>();
  top->AddComponent<Canvas>()->sortingOrder = 5;
  // Blue is created before red, so creation order alone would draw it underneath.
  Colored("over", {0, 0, 10, 10}, kBlue, top);
  Colored("under", {0, 0, 10, 10}, kRed);
  EXPECT_EQ(Colors(), (std::vector<Color>{kRed, kBlue}));
}

// A loading curtain nested in a low canvas still covers a higher one, is drawn once, is what a
// click hits, and goes with its parent canvas when that is switched off.
TEST_F(UIDrawListTest, NestedCanvasWithOverrideSortingDrawsAsItsOwnLayer) {
  GameObject* menu = GameObject::Create("Menu");
  menu->AddComponent<UIRect>();
  menu->AddComponent<Canvas>()->sortingOrder = 5;
  Colored("menu button", {0, 0, 10, 10}, kBlue, menu);
  Colored("hud icon", {0, 0, 10, 10}, kRed);
  Image* curtain = Colored("curtain", {0, 0, 10, 10}, kGreen);
  Canvas* own = curtain->gameObject()->AddComponent<Canvas>();
  own->overrideSorting = true;
  own->sortingOrder = 30;
  EXPECT_EQ(Colors(), (std::vector<Color>{kRed, kBlue, kGreen}));
  EXPECT_EQ(RaycastTop({5, 5}), curtain->gameObject());

  // With the override off, the 30 in sortingOrder has no effect and the curtain falls back below
  // the menu's 5.
  own->overrideSorting = false;  // an ordinary nested canvas stays in its parent's place
  EXPECT_EQ(Colors(), (std::vector<Color>{kRed, kGreen, kBlue}));

  own->overrideSorting = true;
  // Having its own layer does not keep the curtain visible: it hangs under this canvas and
  // vanishes along with the red icon.
  canvas->SetEnabled(false);
  EXPECT_EQ(Colors(), (std::vector<Color>{kBlue}));
}

// Each green widget is hidden by a different cause: inactive object, disabled component, colour
// alpha 0, opacity 0, or a switched-off canvas above it.
TEST_F(UIDrawListTest, HiddenWidgetsAreNotDrawn) {
  Colored("shown", {0, 0, 10, 10}, kRed);
  Colored("inactive", {0, 0, 10, 10}, kGreen)->gameObject()->SetActive(false);
  Colored("disabled", {0, 0, 10, 10}, kGreen)->SetEnabled(false);
  Colored("clear", {0, 0, 10, 10}, {0, 1, 0, 0});
  Colored("faded", {0, 0, 10, 10}, kGreen)->opacity = 0;
  GameObject* off = GameObject::Create("Off");
  off->AddComponent<UIRect>();
  off->AddComponent<Canvas>()->SetEnabled(false);
  Colored("under a switched-off canvas", {0, 0, 10, 10}, kGreen, off);
  EXPECT_EQ(Colors(), (std::vector<Color>{kRed}));
}

TEST_F(UIDrawListTest, TextsCarryTheirScaledSizeAndRectangle) {
  Canvas::SetScreenSize({960, 540});
  Text* t = WidgetWith<Text>("label", 200, 100, 800, 100);
  t->text = "<b>Exit</b>";
  t->fontSize = 40;
  t->alignment = Text::Anchor::MiddleCenter;
  std::vector<UIDrawItem> items = BuildUIDrawList();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].kind, UIDrawItem::Kind::Text);
  // 40 units at half scale give 20 pixels. The tags are still in the text, so reading them is left
  // to whatever draws the item.
  EXPECT_EQ(items[0].text.pixelSize, 20);
  EXPECT_EQ(items[0].text.text, "<b>Exit</b>");
  EXPECT_EQ(items[0].text.alignment, Text::Anchor::MiddleCenter);
  ExpectRect(items[0].text.rect, {100, 50, 400, 50});
}

TEST_F(UIDrawListTest, UnknownSpriteFallsBackToItsColourAndSaysSoOnce) {
  Image* known = Colored("heart", {0, 0, 10, 10}, kRed);
  known->sprite.name = "heart";
  Image* unknown = Colored("odd", {0, 0, 10, 10}, kGreen);
  // The counter makes a new name on each run in the same process, such as no_such_sprite_1 and
  // then no_such_sprite_2, so a repeated test still gets its warning.
  static int run = 0;  // the warning is once per name for the whole process
  unknown->sprite.name = "no_such_sprite_" + std::to_string(++run);
  std::vector<UIDrawItem> items = BuildUIDrawList();
  BuildUIDrawList();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].sprite, "heart");
  EXPECT_EQ(items[1].sprite, "");
  EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
}

TEST_F(UIDrawListTest, FilledImagesShowTheirFill) {
  Image* bar = Colored("battery", {0, 0, 200, 20}, kGreen);
  bar->imageType = Image::ImageType::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->SetFillAmount(0.25f);
  std::vector<UIDrawItem> items = BuildUIDrawList();
  ASSERT_EQ(items.size(), 1u);
  ExpectRect(Bounds(items[0]), {0, 0, 50, 20});
  // An empty fill adds no item at all, rather than one without triangles.
  bar->SetFillAmount(0);
  EXPECT_TRUE(BuildUIDrawList().empty());
}

TEST_F(UIDrawListTest, SliderWithoutPartsGetsTrackFillAndHandleAtItsValue) {
  Slider* s = WidgetWith<Slider>("volume", 100, 100, 400, 40);
  s->SetValue(0.25f);
  std::vector<UIDrawItem> items = BuildUIDrawList();
  ASSERT_EQ(items.size(), 3u);
  // At 0.25 the fill is a quarter of 400 wide and the handle's centre sits at 100 + 100 = 200;
  // from right to left it is 500 - 100 = 400.
  Rect track = Bounds(items[0]), fill = Bounds(items[1]), handle = Bounds(items[2]);
  EXPECT_NEAR(track.width, 400, 0.01f);
  EXPECT_NEAR(fill.x, 100, 0.01f);
  EXPECT_NEAR(fill.width, 100, 0.01f);
  EXPECT_EQ(items[2].sprite, "circle");
  EXPECT_NEAR(handle.center().x, 200, 0.01f);
  EXPECT_NEAR(handle.center().y, 120, 0.01f);
  s->direction = Slider::Direction::RightToLeft;
  EXPECT_NEAR(Bounds(BuildUIDrawList()[2]).center().x, 400, 0.01f);
}

TEST_F(UIDrawListTest, SliderPartsWithTheirOwnImagesAreNotDrawnTwice) {
  Slider* s = WidgetWith<Slider>("volume", 100, 100, 400, 40);
  s->gameObject()->AddComponent<Image>()->color = kRed;  // its own background
  Image* fill = Colored("fill", {0, 0, 0, 0}, kGreen, s->gameObject());
  // The slider's own image stands in for the track and this one for the fill, so the handle is the
  // one default part left.
  s->fillRect = fill->uiRect();
  s->SetValue(0.5f);
  std::vector<UIDrawItem> items = BuildUIDrawList();
  // Its background, the fill image (a child), then the default handle over both.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].color, kRed);
  EXPECT_EQ(items[1].color, kGreen);
  EXPECT_EQ(items[2].sprite, "circle");
}

TEST_F(UIDrawListTest, ToggleWithoutCheckMarkShowsItsState) {
  Toggle* t = WidgetWith<Toggle>("subtitles", 0, 0, 200, 40);
  // Sizes are compared instead of fixed numbers, so the toggle's look may change freely; it must
  // start switched on for the count to drop by one.
  size_t on = BuildUIDrawList().size();
  t->SetIsOn(false);
  EXPECT_EQ(BuildUIDrawList().size(), on - 1);
}

class DropdownListTest : public UIDrawListTest {
 protected:
  void SetUp() override {
    UIDrawListTest::SetUp();
    menu = WidgetWith<Dropdown>("quality", 100, 500, 300, 50);
    menu->AddOptions({"Low", "Medium", "High"});
  }
  Dropdown* menu = nullptr;
};

TEST_F(DropdownListTest, OpenListShowsEveryOptionBelowTheCaption) {
  menu->Show();
  std::vector<Rect> rows = DropdownOptionRows(*menu);
  ASSERT_EQ(rows.size(), 3u);
  // Rows are as tall as the caption and stack downwards from its lower edge: 500 - 50 = 450, then
  // 400, then 350.
  ExpectRect(rows[0], {100, 450, 300, 50});
  ExpectRect(rows[2], {100, 350, 300, 50});
  std::vector<std::string> texts;
  for (const UIDrawItem& i : BuildUIDrawList())
    if (i.kind == UIDrawItem::Kind::Text) texts.push_back(i.text.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Low", "Low", "Medium", "High"}));  // caption, then the list
}

TEST_F(DropdownListTest, ListNearTheBottomOpensUpward) {
  // Three rows need 150 units and there are 60 below, so the list starts at the caption's top, 60
  // + 50 = 110. The last row sits there and the first at 110 + 2 * 50 = 210, which keeps the
  // reading order.
  menu->GetComponent<UIRect>()->anchoredPosition = {100, 60};
  menu->Show();
  std::vector<Rect> rows = DropdownOptionRows(*menu);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_GE(rows[2].y, 110);
  EXPECT_NEAR(rows[0].y, 210, 0.01f);
}

// The result tells whether the list used up the press. When open, the second row would span y 400
// to 450, so {200, 420} misses solely because the list is closed.
TEST_F(DropdownListTest, PressesOnTheOpenList) {
  EXPECT_FALSE(PressOpenDropdownList({200, 420}));  // closed: not the list's
  menu->Show();
  EXPECT_TRUE(PressOpenDropdownList({200, 375}));  // the third row
  EXPECT_EQ(menu->value, 2);
  EXPECT_FALSE(menu->expanded);
  menu->Show();
  EXPECT_FALSE(PressOpenDropdownList({200, 520}));  // on the drop-down: its own click closes it
  EXPECT_TRUE(menu->expanded);
  EXPECT_TRUE(PressOpenDropdownList({1500, 900}));  // elsewhere: closes, and nothing under it is pressed
  EXPECT_FALSE(menu->expanded);
  EXPECT_EQ(menu->value, 2);
}

}  // namespace
}  // namespace engine::test
