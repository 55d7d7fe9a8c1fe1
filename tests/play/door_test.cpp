/*
 * Covers two kinds of door loaded into one scene: a wooden one that is used through Interact and
 * plays clips, and one that listens for the E key while the player is in its volume and eases
 * toward its open angle. Both turn a Hinge child, whose yaw the tests read. LoadDoors has to run
 * first, as it finds the components and joins the prompt text to the keyboard door.
 */
#include "play/door.h"

#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "play/door_scriptt.h"
#include "tests/play/props_fixture.h"
#include "tests/live_ref.h"

using murk::testing::Live;

namespace murk::testing {
namespace {

using engine::Vec3;

class DoorTest : public PropsFixture {
 protected:
  void LoadDoors() {
    LoadWith(Json::array({Placed("wooden_door", "Door_A", {18, 0, 6}),
                          Placed("keyboard_door", "Door_K", {6, 0, 5}),
                          Widget("Prompt", "Text")}),
             {4, 1.05f, 9});
    door = Object("Door_A")->GetComponent<Door>();
    hinge = Object("Door_A")->transform().Find("Hinge")->gameObject();
    keyboard = Object("Door_K")->transform().Find("Hinge")->gameObject()->GetComponent<DoorSCRIPTT>();
    prompt = Object("Prompt")->GetComponent<engine::Text>();
    keyboard->txt = prompt;
  }
  // Folds the angle into a signed one, so an opening in the negative direction reads as such: 265
  // becomes -95.
  float Yaw(engine::GameObject* g) const {
    float y = g->transform().localEulerAngles().y;
    return y > 180 ? y - 360 : y;
  }
  Door* door = nullptr;
  engine::GameObject* hinge = nullptr;
  DoorSCRIPTT* keyboard = nullptr;
  engine::Text* prompt = nullptr;
};

TEST_F(DoorTest, UsedTwiceDuringItsAnimationTheDoorChangesOnce) {
  LoadDoors();
  door->Interact();
  EXPECT_TRUE(door->m_isOpen);
  Seconds(0.3f);
  // A use during the swing is dropped, not queued: the door stays open afterwards until Interact
  // is called again.
  door->Interact();  // while it swings
  EXPECT_TRUE(door->m_isOpen);
  EXPECT_TRUE(Live(door->m_doorAnimation).IsPlaying("DoorOpen"));
  Seconds(1.0f);
  EXPECT_NEAR(Yaw(hinge), -95, 0.05) << "the leaf swung open";
  door->Interact();
  EXPECT_FALSE(door->m_isOpen);
  EXPECT_TRUE(Live(door->m_doorAnimation).IsPlaying("DoorClose"));
  Seconds(1.1f);
  EXPECT_NEAR(Yaw(hinge), 0, 0.05);
}

// A closed leaf is solid; swung open it leaves the opening free.
TEST_F(DoorTest, AClosedLeafStopsThePlayerAndAnOpenOneLetsHimThrough) {
  LoadDoors();
  auto* body = playerObject->GetComponent<engine::CharacterController>();
  auto walk = [&] {
    Put(playerObject, {18, 1.05f, 4});
    // From z = 4 the walk covers up to 4 units, enough to pass the door at z = 6 and end near 8. A
    // closed leaf must hold him before 5.65, an open one must let him beyond 7.5.
    for (int i = 0; i < 40; ++i) body->Move({0, 0, 0.1f});
    return playerObject->transform().position().z;
  };
  EXPECT_LT(walk(), 6.f - 0.35f);
  door->Interact();
  Seconds(1.3f);
  EXPECT_GT(walk(), 7.5f);
}

TEST_F(DoorTest, KeyboardDoorPromptsAndSwingsOnE) {
  LoadDoors();
  Vec3 closed = keyboard->defaulRot;
  EXPECT_NEAR(keyboard->openRot.y, closed.y - 90, 1e-3) << "the open angle is added to y";
  engine::Input::PressKey("E");
  // The frames use up the key press, so it cannot count later when the player steps into the
  // volume.
  Frames(2);
  EXPECT_FALSE(keyboard->open) << "E outside the volume does nothing";
  Put(playerObject, {6, 1.05f, 6.5f});
  EXPECT_TRUE(keyboard->trig);
  EXPECT_EQ(prompt->text, "Open E");
  engine::Input::PressKey("E");
  Frames(1);
  EXPECT_TRUE(keyboard->open);
  EXPECT_EQ(prompt->text, "Close E");
  // Measures the turn over half a second: more than 20 degrees must be covered, in the negative
  // direction.
  float before = Yaw(keyboard->gameObject());
  Seconds(0.5f);
  float after = Yaw(keyboard->gameObject());
  EXPECT_LT(after, before - 20) << "it eases toward the open angle";
  Seconds(4);
  // The tolerance is a whole degree because easing closes in on -90 gradually.
  EXPECT_NEAR(Yaw(keyboard->gameObject()), -90, 1.0);
  Put(playerObject, {4, 1.05f, 9.5f});
  EXPECT_FALSE(keyboard->trig);
  // Leaving the volume blanks the prompt with a single space, not an empty string.
  EXPECT_EQ(prompt->text, " ");
  engine::Input::PressKey("E");
  Frames(1);
  // An accepted press would have toggled the door shut, so open staying true shows that E was
  // ignored.
  EXPECT_TRUE(keyboard->open) << "E after leaving does nothing";
}

}  // namespace
}  // namespace murk::testing
