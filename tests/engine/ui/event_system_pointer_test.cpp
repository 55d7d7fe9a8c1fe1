/*
 * Drives the event system with a pointer, by direct calls and through device input, and checks
 * which widget receives it. The fixture resets the world for each test, which then adds its own
 * event system and widgets. Queued device input takes effect when a frame runs, so Frames follows
 * the Input calls, while Tap, PointerDown, PointerMove and PointerUp act at once. Results are read
 * back from click counters, a DragPad's event list or a WorldTapper's count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/ui_raycast.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/engine/ui/ui_probes.h"

namespace engine::test {
namespace {

// The hotbar image sits at (100, 100) - (300, 180).
struct OverCase {
  const char* name;
  bool raycastTarget, imageActive, canvasEnabled;
  Vec2 point;
  bool over;
};

class PointerOverUI : public UITest, public ::testing::WithParamInterface<OverCase> {};

// Asks the same question three ways: the static query by point, the pointer position, and a touch
// by finger id. The last assertion ties them to game code: a touch the interface covers must not
// count as a world tap.
TEST_P(PointerOverUI, DecidesWhetherATapReachesTheWorld) {
  const OverCase& c = GetParam();
  EventSystem* es = MakeEventSystem();
  Image* img = WidgetWith<Image>("hotbar", 100, 100, 200, 80);
  img->raycastTarget = c.raycastTarget;
  img->gameObject()->SetActive(c.imageActive);
  canvas->SetEnabled(c.canvasEnabled);
  auto* tapper = GameObject::Create("Interact")->AddComponent<WorldTapper>();

  EXPECT_EQ(EventSystem::IsPointerOverUI(c.point), c.over);
  Input::SetPointerPosition(c.point);
  EXPECT_EQ(es->IsPointerOverGameObject(), c.over);
  // Holds even where the point is over the image, because an unknown finger id is over nothing.
  EXPECT_FALSE(es->IsPointerOverGameObject(3)) << "no such touch yet";

  Input::BeginTouch(3, c.point);
  // WorldTapper counts a touch in the frame where its phase is Began, so one frame is enough to
  // settle the count.
  Frames(1);
  EXPECT_EQ(es->IsPointerOverGameObject(3), c.over);
  EXPECT_EQ(tapper->worldTaps, c.over ? 0 : 1);
}

// The rectangle includes its lower-left edge and excludes its right one: x = 100 hits, while x =
// 100 + 200 = 300 misses.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointerOverUI,
    ::testing::Values(OverCase{"OverRaycastTarget", true, true, true, {150, 120}, true},
                      OverCase{"OverNonRaycastImage", false, true, true, {150, 120}, false},
                      OverCase{"OverInactiveImage", true, false, true, {150, 120}, false},
                      OverCase{"UnderDisabledCanvas", true, true, false, {150, 120}, false},
                      OverCase{"Outside", true, true, true, {350, 120}, false},
                      OverCase{"OnTheLowerLeftEdge", true, true, true, {100, 100}, true},
                      OverCase{"JustPastTheRightEdge", true, true, true, {300, 120}, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Across x, back covers 0 to 100, front 50 to 150 and child 50 + 10 = 60 to 160. So 40 meets back
// alone, 55 meets back and front, and 70 meets all three.
TEST_F(UITest, TheTopMostWidgetTakesThePress) {
  EventSystem* es = MakeEventSystem();
  std::vector<std::string> clicked;
  auto makeButton = [&](const char* name, float x, GameObject* parent) {
    Button* b = WidgetWith<Button>(name, x, 0, 100, 100, parent);
    b->gameObject()->AddComponent<Image>();
    // The name is captured by value because the listener outlives this call; clicked is a
    // reference to the test's local list.
    b->onClick.AddListener([&clicked, name] { clicked.push_back(name); });
    return b;
  };
  makeButton("back", 0, nullptr);
  Button* front = makeButton("front", 50, nullptr);  // a later sibling draws over the earlier one
  makeButton("child", 10, front->gameObject());     // a child draws over its parent

  es->Tap({40, 50});
  es->Tap({55, 50});
  es->Tap({70, 50});
  // A second canvas that sorts higher covers the first.
  GameObject* overlay = GameObject::Create("Overlay");
  overlay->AddComponent<UIRect>();
  overlay->AddComponent<Canvas>()->sortingOrder = 1;
  makeButton("overlay", 0, overlay);
  es->Tap({70, 50});

  EXPECT_EQ(clicked, (std::vector<std::string>{"back", "front", "child", "overlay"}));
  // The full hit list runs from front to back, so its first entry is the widget that took the last
  // tap.
  std::vector<std::string> hits;
  for (GameObject* go : RaycastAll({70, 50})) hits.push_back(go->name);
  EXPECT_EQ(hits, (std::vector<std::string>{"overlay", "child", "front", "back"}));
}

// The scale is 1280 / 1920 = 2/3, so screen offsets from the pad's centre are divided by it: (60,
// 40) becomes (90, 60), and 300 across becomes 450.
TEST_F(UITest, DragReportsLocalPointsOnTheWidget) {
  Canvas::SetScreenSize({1280, 720});  // two thirds of the reference resolution
  MakeEventSystem();
  GameObject* padObject = Widget("joystickBorder", 0, 0, 300, 300);
  padObject->GetComponent<UIRect>()->pivot = {0.5f, 0.5f};
  padObject->GetComponent<UIRect>()->anchoredPosition = {300, 300};  // centre at (200, 200) on screen
  padObject->AddComponent<Image>();
  auto* pad = padObject->AddComponent<DragPad>();

  Input::BeginTouch(0, {200, 200});
  Frames(1);
  // Four pixels produce no event at all, so nothing stands between "down" and "begin" in the
  // expected list.
  Input::MoveTouch(0, {204, 200});  // under the drag threshold
  Frames(1);
  Input::MoveTouch(0, {260, 240});
  Frames(1);
  Input::MoveTouch(0, {500, 200});  // off the pad: the drag goes on
  Frames(1);
  Input::EndTouch(0);
  Frames(1);

  // The move that crosses the threshold yields both "begin" and "drag" at the same point, and on
  // release "up" comes before "end".
  std::vector<DragPad::Event> want = {
      {"down", {0, 0}},    {"begin", {90, 60}}, {"drag", {90, 60}},
      {"drag", {450, 0}},  {"up", {450, 0}},    {"end", {450, 0}},
  };
  // A fatal check, since the loop below indexes both lists by the same counter.
  ASSERT_EQ(pad->events.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(pad->events[i].what, want[i].what) << i;
    EXPECT_NEAR(pad->events[i].local.x, want[i].local.x, 1e-3f) << i;
    EXPECT_NEAR(pad->events[i].local.y, want[i].local.y, 1e-3f) << i;
  }
}

// The button sits inside a list that handles drags. Moving 40 pixels hands the gesture to the
// list, although (50, 90) is still inside the button.
TEST_F(UITest, ADragElsewhereEndsThePressWithoutAClick) {
  EventSystem* es = MakeEventSystem();
  GameObject* list = Widget("list", 0, 0, 500, 500);
  list->AddComponent<Image>();
  auto* pad = list->AddComponent<DragPad>();
  int clicks = 0;
  Button* item = CountingButton("item", 0, 0, 100, 100, &clicks, list);

  es->PointerDown({50, 50});
  EXPECT_TRUE(item->IsPressed());
  es->PointerMove({50, 90});
  EXPECT_FALSE(item->IsPressed());
  // Releasing at the starting point, over the button again, must not bring the click back.
  es->PointerUp({50, 50});
  EXPECT_EQ(clicks, 0);
  ASSERT_FALSE(pad->events.empty());
  EXPECT_EQ(pad->events.back().what, "end");
}

TEST_F(UITest, ACanceledTouchReleasesWithoutAClick) {
  MakeEventSystem();
  int clicks = 0;
  Button* b = CountingButton("pause", 0, 0, 100, 100, &clicks);
  Input::BeginTouch(1, {50, 50});
  Frames(1);
  EXPECT_TRUE(b->IsPressed());
  Input::CancelTouch(1);
  Frames(1);
  EXPECT_FALSE(b->IsPressed());
  EXPECT_EQ(clicks, 0);
  // While a quick tap through the devices clicks.
  Input::BeginTouch(2, {50, 50});
  // The touch begins and ends before any frame runs, yet it must still give one press and one
  // release.
  Input::EndTouch(2);
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, MouseClicksThroughTheDeviceInput) {
  MakeEventSystem();
  int clicks = 0;
  CountingButton("settings", 0, 0, 100, 100, &clicks);
  Input::SetPointerPosition({20, 20});
  // No release is sent here: a single PressKey has to become a full click within the two frames.
  Input::PressKey("Mouse0");
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::test
