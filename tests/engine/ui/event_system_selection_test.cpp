/*
 * Checks which object the event system holds as selected and how taps, code, navigation axes and
 * the submit key change it. The fixture builds three slots whose probes write to one shared log,
 * so the order of events across slots can be compared. Input set for an axis or key acts when a
 * frame runs, whereas SetSelectedGameObject acts at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/reflection_codecs.h"
#include "engine/ui/button.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/engine/ui/ui_probes.h"

namespace engine::test {
namespace {

// A hotbar of three slots in a row, with the event system.
class SelectionTest : public UITest {
 protected:
  // The base SetUp must come first because it resets the world, which would discard anything made
  // earlier. The slots cover x from 100 to 200, 250 to 350 and 400 to 500.
  void SetUp() override {
    UITest::SetUp();
    es = MakeEventSystem();
    for (int i = 0; i < 3; ++i) {
      std::string n = "slot" + std::to_string(i);
      Button* b = WidgetWith<Button>(n.c_str(), 100.f + 150.f * static_cast<float>(i), 100, 100, 100);
      b->gameObject()->AddComponent<Image>();
      b->gameObject()->AddComponent<SelectionProbe>()->log = &log;
      slots.push_back(b->gameObject());
    }
  }
  EventSystem* es = nullptr;
  // Plain pointers: nothing here clears an entry when its object is destroyed.
  std::vector<GameObject*> slots;
  std::vector<std::string> log;
};

TEST_F(SelectionTest, PressSelectsAndEmptySpaceDeselects) {
  es->Tap({150, 150});
  EXPECT_EQ(es->selected(), slots[0]);
  es->Tap({300, 150});
  EXPECT_EQ(es->selected(), slots[1]);
  es->Tap({1500, 900});  // the player taps empty space
  EXPECT_EQ(es->selected(), nullptr);
  // The old object hears its deselection before the new one hears its selection.
  EXPECT_EQ(log, (std::vector<std::string>{"slot0 selected", "slot0 deselected", "slot1 selected", "slot1 deselected"}));
}

TEST_F(SelectionTest, SelectionOfADestroyedObjectReadsEmpty) {
  es->SetSelectedGameObject(slots[2]);
  World::Get().DestroyImmediate(slots[2]);
  EXPECT_EQ(es->selected(), nullptr);
  es->SetSelectedGameObject(slots[0]);
  EXPECT_EQ(es->selected(), slots[0]);
}

// Selects another object from inside a selection event.
class GreedyProbe : public Component, public ISelectHandler {
  MURK_COMPONENT(GreedyProbe, Component)
 public:
  GameObject* other = nullptr;
  // Runs while the outer SetSelectedGameObject call is still in progress, which makes this a
  // nested call.
  void OnSelect() override { EventSystem::current()->SetSelectedGameObject(other); }
};
MURK_DEFINE_TYPE(GreedyProbe)

TEST_F(SelectionTest, SelectingWhileSelectingIsRefused) {
  auto* greedy = slots[0]->AddComponent<GreedyProbe>();
  greedy->other = slots[1];
  es->SetSelectedGameObject(slots[0]);
  EXPECT_EQ(es->selected(), slots[0]);
  EXPECT_TRUE(Log::Contains("already selecting"));
  // The flag has to drop once the outer call returns, or later selections would be refused too.
  EXPECT_FALSE(es->alreadySelecting());
}

TEST_F(SelectionTest, NavigationAxisCanBeSwitchedAtRunTime) {
  es->SetSelectedGameObject(slots[0]);
  Input::SetAxis("Horizontal", 1);
  Frames(1);
  EXPECT_EQ(es->selected(), slots[1]);
  Frames(1);  // held: no repeat before the delay
  EXPECT_EQ(es->selected(), slots[1]);
  // 30 frames of 1/60 s make the half second.
  Frames(30);  // half a second later it repeats
  EXPECT_EQ(es->selected(), slots[2]);
  Input::SetAxis("Horizontal", 0);

  // The inventory closes: the hotbar scrolls with the wheel, and the walk keys stop navigating.
  es->horizontalAxis = "Mouse ScrollWheel";
  // The old axis is pushed as well, to show that it no longer moves the selection.
  Input::SetAxis("Horizontal", -1);
  Frames(1);
  EXPECT_EQ(es->selected(), slots[2]);
  // A wheel value as small as -0.1 is enough for one step to the left.
  Input::SetAxis("Mouse ScrollWheel", -0.1f);
  Frames(1);
  EXPECT_EQ(es->selected(), slots[1]);
}

TEST_F(SelectionTest, SubmitPressesTheSelectedButton) {
  int clicks = 0;
  slots[1]->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  es->SetSelectedGameObject(slots[1]);
  Input::PressKey("Return");
  Frames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(SelectionTest, OnlyTheFirstEnabledEventSystemActs) {
  EventSystem* second = MakeEventSystem();
  EXPECT_EQ(EventSystem::current(), es);
  es->SetSelectedGameObject(slots[0]);
  // Each event system keeps its own selection, even while another one is current.
  second->SetSelectedGameObject(slots[2]);
  Input::SetAxis("Horizontal", 1);
  Frames(1);
  EXPECT_EQ(es->selected(), slots[1]);
  EXPECT_EQ(second->selected(), slots[2]) << "the waiting one does not navigate";
  es->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), second);
}

}  // namespace
}  // namespace engine::test
