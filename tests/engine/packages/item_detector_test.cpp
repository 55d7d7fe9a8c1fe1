// The item detector: what it marks, where the markers sit, the compass heading.
#include "engine/packages/item_detector.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"
#include "tests/live_ref.h"

using murk::testing::Live;

namespace engine {
namespace {

// A display carrying the detector, and a camera left where it is created, so the item positions
// used here can be read as offsets from the camera.
class ItemDetectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    GameObject* display = GameObject::Create("RadarDisplay");
    display->AddComponent<UIRect>();
    detector = display->AddComponent<ItemDetector>();
    detector->scanRange = 30;
  }
  void TearDown() override { World::Get().Reset(); }
  static DetectableItem* Item(const char* name, Vec3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    return go->AddComponent<DetectableItem>();
  }
  ItemDetector* detector = nullptr;
};

// With a reach of 30, the item at 45 is dropped. Behind is sqrt(4 + 64), about 8.2, away and Ahead
// is 10, so Behind comes first although it was created second.
TEST_F(ItemDetectorTest, MarksWhatIsInReachOnScreenOrAtTheEdge) {
  Item("Ahead", {0, 0, 10});
  Item("Behind", {-2, 0, -8});
  Item("Far", {0, 0, 45});
  World::Get().Frame(0.02f);
  const auto& marks = detector->marks();
  ASSERT_EQ(marks.size(), 2u) << "the far one is out of reach";
  EXPECT_EQ(Live(marks[0].item).gameObject()->name, "Behind") << "nearest first";
  EXPECT_FALSE(marks[0].onScreen);
  EXPECT_NEAR(marks[0].screen.y, detector->edgeMargin, 1) << "behind: held at the bottom edge";
  EXPECT_LT(marks[0].screen.x, 960) << "on the side it lies";
  EXPECT_TRUE(marks[1].onScreen);
  EXPECT_NEAR(marks[1].screen.x, 960, 1);
  EXPECT_NEAR(marks[1].screen.y, 540, 1);
  // Markers are children of the display. The active ones are counted, so a hidden spare among the
  // children would do no harm.
  int shown = 0;
  for (Transform* c : detector->transform().children()) shown += c->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 2);

  // Hiding the display must hide its markers through the hierarchy, whatever their own active
  // flags say.
  detector->gameObject()->SetActive(false);
  for (Transform* c : detector->transform().children()) EXPECT_FALSE(c->gameObject()->activeInHierarchy());
}

// The bearing runs clockwise from +z: (-1, 0, 1) is -45 degrees, written as 315. (1, 0, 1.2) gives
// atan2(1, 1.2), about 39.8, which shows as 040 and is named NE, the nearest point at 45.
TEST_F(ItemDetectorTest, TheCompassNamesTheNearestPointAndTheBearing) {
  struct Case {
    Vec3 forward;
    const char* text;
  } cases[] = {{{0, 0, 1}, "N  000"}, {{1, 0, 0}, "E  090"}, {{0, 0, -1}, "S  180"},
               {{-1, 0, 1}, "NW  315"}, {{1, 0, 1.2f}, "NE  040"}};
  for (const Case& c : cases) EXPECT_EQ(ItemDetector::Heading(c.forward), c.text);
}

}  // namespace
}  // namespace engine
