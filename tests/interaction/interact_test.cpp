// Tap-to-use: a picture paper's flight, effect and count; key items taken into the slot inventory;
// one thing in hand at a time; a locked door opened by its key item; untagged things ignored.
#include <gtest/gtest.h>

#include "core/layers.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider_components.h"
#include "engine/render/camera.h"
#include "interaction/interact.h"
#include "interaction/interact_events.h"
#include "inventory/slot_inventory.h"
#include "play/automatic_door.h"
#include "tests/play/game_controll_fixture.h"
#include "tests/live_ref.h"

using murk::testing::Live;

namespace {

// An eye looking along +z with things set straight ahead of it, on top of the base fixture's
// player and gc. Tests reach Interact in three ways: Tap goes through the input and the ray,
// DropItemCheck takes an item id and goes by the pointer, and CheckRaycastedObject is handed the
// object directly, so no aim is involved.
class InteractTest : public GameControllTest {
 protected:
  void SetUp() override {
    GameControllTest::SetUp();
    Write("templates/key_slot.json", R"({"name": "KeySlot", "components": [{"type": "UIRect"}, {"type": "Image"},
      {"type": "Slot", "m_icon": "KeySlot"}]})");
    keys = playerObject->AddComponent<Inventory>();
    keys->m_slotsContent = engine::GameObject::Create("Strip");
    keys->m_slotTemplate = {"templates/key_slot.json"};
    keys->m_gameControll = gc;
    player->inventory = keys;
    gc->tipToShow = "You need something for this.";

    eye = engine::GameObject::Create("Eye");
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>();
    eye->transform().SetPosition({0, 1.5f, 0});
    interact = eye->AddComponent<Interact>();
    interact->interactLayers = engine::LayerMask{1u << GameLayers::Interactable};
    interact->interactTag = "Pickup";
    interact->rayDistance = 4;
    // The waits in the tests are cut to these values. A paper is at the eyes by 0.5 s and gone by
    // 2.1 s, with 1 s of showing in between; an item is in view by 0.4 s and stored by 1.6 s.
    // Change a speed or a show time and the waits must follow.
    interact->m_moveSpeed = 10;
    interact->m_paperShowTime = 1;
    interact->m_itemShowTime = 0.5f;
    interact->m_examineTransform = Point("Examine", {0, 0, 0.5f});
    interact->m_paperScreenTransform = Point("PaperCorner", {0.5f, 0.3f, 0.6f});
    interact->m_itemScreenTransform = Point("ItemCorner", {-0.5f, -0.3f, 0.6f});
    interact->m_gameController = gc;
    engine::Input::SetCursorLockState(engine::CursorLockMode::Locked);
    Frames(1);
  }
  void TearDown() override {
    engine::Input::Reset();
    GameControllTest::TearDown();
  }

  engine::GameObject* Point(const char* name, engine::Vec3 local) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // Parented without keeping the world place, then set in local terms, so the point follows the
    // eye: {0, 0, 0.5} is (0, 1.5, 0.5) in the world here.
    go->transform().SetParent(&eye->transform(), false);
    go->transform().SetLocalPosition(local);
    return go;
  }
  // A 0.6 m box straight ahead of the eye, tagged for tapping.
  engine::GameObject* Thing(const char* name, float z, const char* tag = "Pickup") {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->tag = tag;
    go->layer = GameLayers::Interactable;
    go->AddComponent<engine::BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
    // At the eye's height, so the level ray meets it: with z = 2 the near face is 1.7 m away.
    go->transform().SetPosition({0, 1.5f, z});
    return go;
  }
  PicturePaper* Paper(const char* name, float z) {
    auto* p = Thing(name, z)->AddComponent<PicturePaper>();
    p->m_pictureEffectType = PicturePaperEffect::UnlimitedStamina;
    p->m_pictureIconUI = {"item_photo"};
    return p;
  }
  void Tap() {
    engine::Input::PressButton("Interact");
    Frames(1);
  }

  engine::GameObject* eye = nullptr;
  Interact* interact = nullptr;
  Inventory* keys = nullptr;
};

TEST_F(InteractTest, PaperFliesIsReadAppliesItsEffectThenCounts) {
  gc->m_needPicturesCount = 6;
  Paper("Paper", 2);
  Frames(2);
  Tap();
  EXPECT_TRUE(interact->m_readPaper);
  EXPECT_FALSE(player->m_unlimitedStamina);
  Seconds(0.5);
  // At the eyes: the effect is on, but the count waits for the corner.
  EXPECT_EQ(interact->m_readState, 1);
  EXPECT_TRUE(player->m_unlimitedStamina);
  EXPECT_EQ(gc->m_currenPicturestCount, 0);
  Seconds(1.6);
  EXPECT_FALSE(interact->m_readPaper);
  EXPECT_EQ(gc->m_currenPicturestCount, 1);
  EXPECT_EQ(gc->m_nextPicture.name, "item_photo");
  EXPECT_EQ(Live(gc->m_currentPapersCountText).text, "1/6");
  EXPECT_EQ(engine::GameObject::Find("Paper"), nullptr);
}

// The examine point is within the player's own reach: a thing in flight to it must not shove him.
TEST_F(InteractTest, ATakenPaperNoLongerPushesTheBodyItFliesInto) {
  // Stands at z = 0.5 with a radius of 0.4, so the examine point, also at z = 0.5, is inside its
  // width.
  engine::GameObject* walker = engine::GameObject::Create("Walker");
  walker->transform().SetPosition({0, 1, 0.5f});
  auto* body = walker->AddComponent<engine::CharacterController>();
  body->radius = 0.4f;
  Paper("Paper", 2);
  Frames(2);
  Tap();
  Seconds(0.5);
  ASSERT_EQ(interact->m_readState, 1);
  for (int i = 0; i < 10; ++i) {
    body->Move({0, 0, 0.01f});
    Frames(1);
  }
  // Ten moves of 0.01 from 0.5 end at 0.6 when nothing blocks or shoves the body.
  EXPECT_NEAR(walker->transform().position().z, 0.6f, 1e-3f);
}

TEST_F(InteractTest, KeyItemIsShownThenGoesIntoTheSlotInventory) {
  auto* key = Thing("Key", 2)->AddComponent<Item>();
  key->itemID = 7;
  key->itemCount = 1;
  Frames(1);
  Tap();
  EXPECT_TRUE(interact->m_takeItem);
  Seconds(0.4);
  EXPECT_EQ(interact->m_itemTakeState, 1);
  // In view but not yet owned: the inventory gets the item at the end of the sequence, not at the
  // tap.
  EXPECT_EQ(keys->CountOf(7), 0);
  Seconds(1.2);
  EXPECT_FALSE(interact->m_takeItem);
  EXPECT_EQ(keys->CountOf(7), 1);
  EXPECT_EQ(engine::GameObject::Find("Key"), nullptr);
}

TEST_F(InteractTest, WhileAPaperIsInHandAnotherTapIsIgnored) {
  PicturePaper* first = Paper("First", 2);
  auto* key = Thing("Key", 3)->AddComponent<Item>();
  key->itemID = 7;
  Frames(1);
  // Called directly because a ray from the eye would stop at First, 2 m off, and not reach Key at
  // 3 m behind it.
  interact->CheckRaycastedObject(first->gameObject(), -1);
  interact->CheckRaycastedObject(key->gameObject(), -1);
  EXPECT_FALSE(interact->m_takeItem);
  EXPECT_EQ(interact->m_item.Get(), nullptr);
  EXPECT_EQ(interact->m_paper.Get(), first);
  // Longer than the paper's whole course, so a second take that was merely put off would show up
  // too.
  Seconds(3);
  EXPECT_NE(engine::GameObject::Find("Key"), nullptr);
  EXPECT_EQ(keys->CountOf(7), 0);
}

TEST_F(InteractTest, UntaggedThingsAndTapsOnNothingAreIgnored) {
  Thing("Plain", 2, "Untagged")->AddComponent<PicturePaper>();
  Frames(1);
  Tap();
  EXPECT_FALSE(interact->m_readPaper);
}

TEST_F(InteractTest, LockedDoorWantsItsKeyAndOpensWithIt) {
  engine::GameObject* doorObject = Thing("Door", 2);
  auto* door = doorObject->AddComponent<AutomaticDoor>();
  door->m_locked = true;
  door->m_keyId = 7;
  Frames(1);
  engine::Camera* cam = engine::Camera::main();
  engine::Input::SetCursorLockState(engine::CursorLockMode::None);
  // DropItemCheck is given an item id and no object, so the door is found from the pointer; the
  // middle of the screen looks straight at it.
  engine::Input::SetPointerPosition(
      {static_cast<float>(cam->pixelWidth()) * 0.5f, static_cast<float>(cam->pixelHeight()) * 0.5f});
  // Without the key (or with another item) the door only says what it needs.
  keys->AddItem(3, 1);
  interact->DropItemCheck(3);
  EXPECT_EQ(Live(gc->m_TipText).text, "You need something for this.");
  // Long enough for an unlock to have finished, as the right key needs no more than 1.2 s below.
  Seconds(1.5);
  EXPECT_TRUE(door->m_locked);
  EXPECT_EQ(keys->CountOf(3), 1);
  keys->AddItem(7, 1);
  interact->DropItemCheck(7);
  EXPECT_EQ(keys->CountOf(7), 0);
  Seconds(1.2);
  EXPECT_FALSE(door->m_locked);
}

TEST_F(InteractTest, JammedBeatsLockedAndTheKeyStays) {
  auto* door = Thing("Door", 2)->AddComponent<AutomaticDoor>();
  door->m_locked = true;
  door->m_jamned = true;
  door->m_keyId = 7;
  keys->AddItem(7, 1);
  // The right key is tried, so the jam alone is what keeps the door locked and the key unspent.
  interact->CheckRaycastedObject(door->gameObject(), 7);
  Seconds(1.5);
  EXPECT_TRUE(door->m_locked);
  EXPECT_EQ(keys->CountOf(7), 1);
}

TEST_F(InteractTest, ItemLockedObjectTakesTheRightItemOnly) {
  auto* lever = Thing("Lever", 2)->AddComponent<InteractObject>();
  lever->m_itemToInteractId = 9;
  lever->m_removeItemAfterUse = true;
  lever->m_useOneTime = true;
  keys->AddItem(9, 2);
  // The wrong id leaves both the lever and the 2 items alone; the right one uses up a single item,
  // 2 to 1, not the whole stack.
  interact->CheckRaycastedObject(lever->gameObject(), 4);
  EXPECT_FALSE(lever->m_used);
  EXPECT_EQ(keys->CountOf(9), 2);
  interact->CheckRaycastedObject(lever->gameObject(), 9);
  EXPECT_TRUE(lever->m_used);
  EXPECT_EQ(keys->CountOf(9), 1);
  // Used once: a later try neither fires nor says anything.
  Live(gc->m_TipText).text.clear();
  // The text was cleared first so that a message left from the earlier tries can't be taken for a
  // new one.
  interact->CheckRaycastedObject(lever->gameObject(), -1);
  EXPECT_EQ(Live(gc->m_TipText).text, "");
}

}  // namespace
