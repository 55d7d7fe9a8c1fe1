// Chests, world pickups and inventory areas against a bag: chest capacity and its log lines, the
// panel joining the bag, swaps across the two storages, pickups given and taken, the pictures they
// show, dropped stacks that wait for the player to step out, overflow and the despawn.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/render/sprite_renderer.h"
#include "inventory/area_trigger.h"
#include "inventory/chest.h"
#include "inventory/pick_up.h"
#include "tests/inventory/chest_fixture.h"

namespace murk::testing {
namespace {

using InventoryPlus::ItemSlot;
using InventoryPlus::Stack;

// One add to a chest. `before` may be shorter than `slots`, and the slots it does not reach start
// empty; `after` needs one count per widget, because it is compared with the whole storage.
struct ChestAddCase {
  const char* label;
  std::vector<std::string> slots;  // reserved categories of the chest's widgets
  std::vector<int> before;         // apples per slot
  const char* item;
  int add;
  std::vector<int> after;
  const char* logLine;
};

class ChestAddTest : public ChestFixture, public ::testing::WithParamInterface<ChestAddCase> {};

// The starting stacks are set straight into their slots, so only AddToChest is under test.
// Clearing the log afterwards keeps earlier lines from satisfying the check.
TEST_P(ChestAddTest, FillsEmptySlotsInOrderAndLosesWhatFindsNoRoom) {
  const ChestAddCase& c = GetParam();
  LoadRoom(1, c.slots);
  for (size_t i = 0; i < c.before.size(); ++i)
    if (c.before[i] > 0) TheChest().SetItemSlot(static_cast<int>(i), Put(Def("apple"), c.before[i]));
  engine::Log::ClearCapture();
  TheChest().AddToChest(Def(c.item), c.add, 1);
  EXPECT_EQ(ChestCounts(), c.after) << c.label;
  EXPECT_TRUE(engine::Log::Contains(c.logLine)) << c.label << ": " << c.logLine;
}

// With stacks of 5, 12 apples become 5, 5 and 2. A slot holding 2 stays at 2 when 2 more arrive,
// and these open a new stack in the next slot. With one of two slots reserved for tools, 7 apples
// leave 5 in the chest and the other 2 are lost.
INSTANTIATE_TEST_SUITE_P(
    Capacity, ChestAddTest,
    ::testing::Values(
        ChestAddCase{"three stones, two slots", {"", ""}, {}, "stone", 3, {1, 1},
                     "Added 2 Stone to Chest until chest capacity was reached"},
        ChestAddCase{"a partial stack is never topped up", {"", "", ""}, {2}, "apple", 2, {2, 2, 0}, "Added 2 Apple to Chest"},
        ChestAddCase{"full stacks, then the rest", {"", "", ""}, {}, "apple", 12, {5, 5, 2}, "Added 12 Apple to Chest"},
        ChestAddCase{"a slot for tools takes no apples", {"Tool", ""}, {}, "apple", 7, {0, 5},
                     "Added 5 Apple to Chest until chest capacity was reached"},
        ChestAddCase{"no room at all", {""}, {5}, "apple", 1, {5}, "Nothing was added, Chest is at full capacity"}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

class ChestTest : public ChestFixture {};

TEST_F(ChestTest, StartsWithItsItemsAndItsPanelJoinsTheBagOnlyWhileThePlayerIsIn) {
  LoadRoom(2, {"", ""}, Json::array({{{"name", "Stranger"}, {"components", Json::array({{{"type", "BoxCollider"}}})}}}));
  // The scene has already run a frame by now, so the two setup steps are called by hand, first the
  // slots and then the items that fill them.
  TheChest().chestItems = {ItemSlot(Def("apple"), 3, 1)};
  TheChest().SetupChestSlots();
  TheChest().AddChestItems();
  EXPECT_EQ(ChestCounts(), (std::vector<int>{3, 0}));
  engine::GameObject* panel = At("Home/ChestPanel");
  ASSERT_NE(panel, nullptr);

  // The stranger has a collider but not the Player tag, so its entry must not put the bag in chest
  // range.
  TheChest().OnTriggerEnter(engine::GameObject::Find("Stranger")->GetComponent<engine::Collider>());
  EXPECT_FALSE(Bag().inChestRange);
  TheChest().OnTriggerEnter(PlayerBody());
  EXPECT_TRUE(Bag().inChestRange);
  EXPECT_EQ(panel->transform().parent(), &Bag().transform());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_NE(Widget("C0")->mouseDrag.Get(), nullptr);  // draggable onto the bag's slots

  TheChest().OnTriggerExit(PlayerBody());
  EXPECT_FALSE(Bag().inChestRange);
  EXPECT_EQ(panel->transform().parent(), &At("Home")->transform());
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ChestTest, SwapsStacksAcrossChestAndBagUnlessASlotRefusesTheItem) {
  LoadRoom(2, {"", "Tool"});
  Bag().SetItemSlot(0, Put(Def("apple"), 4));
  TheChest().SetItemSlot(0, Put(Def("torch"), 1, 50));
  // Brings the chest into the bag's range before any widget of the chest is used in a swap.
  TheChest().OnTriggerEnter(PlayerBody());

  // The first call marks G0 as pending and the second exchanges it with C0, so the torch lands in
  // the bag and the 4 apples in the chest.
  Bag().SwapItem(Widget("G0"));
  Bag().SwapItem(Widget("C0"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"torch", ""}));
  EXPECT_EQ(ChestCounts(), (std::vector<int>{4, 0}));

  // The chest's tool slot takes no apples: nothing moves.
  Bag().SwapItem(Widget("C0"));
  // Even a refused swap clears the pending slot. Content() has one entry although the chest has
  // two slots, since the empty one is not listed.
  Bag().SwapItem(Widget("C1"));
  EXPECT_EQ(ChestCounts(), (std::vector<int>{4, 0}));
  EXPECT_EQ(Bag().swapUISlot.Get(), nullptr);
  EXPECT_EQ(TheChest().Content().size(), 1u);
}

class PickUpTest : public ChestFixture {
 protected:
  // Places the pickup at x 6, away from the player at x 3, so that tests decide the moment of
  // entry by calling OnTriggerEnter themselves. The lists are filled before the pickup's first
  // frame.
  InventoryPlus::PickUp* MakePickUp(std::vector<ItemSlot> add, std::vector<ItemSlot> remove = {}) {
    engine::GameObject* go = engine::Instantiate(engine::TemplateRef{"templates/drop.json"}, {6, 0, 0}, engine::Quat::Identity());
    auto* p = go->GetComponent<InventoryPlus::PickUp>();
    p->addToInventory = std::move(add);
    p->removeFromInventory = std::move(remove);
    Frame();
    return p;
  }
};

TEST_F(PickUpTest, PictureShowsTheItemOrTheSackForMixedItems) {
  LoadRoom(2, {});
  struct Case {
    std::vector<ItemSlot> stacks;
    const char* picture;
  };
  const Case cases[] = {
      {{ItemSlot(Def("apple"), 2, 1)}, "apple"},
      {{ItemSlot(Def("torch"), 1, 50)}, "torch_1"},  // worn down
      {{ItemSlot(Def("apple"), 2, 1), ItemSlot(Def("apple"), 5, 1)}, "apple"},
      {{ItemSlot(Def("apple"), 2, 1), ItemSlot(Def("stone"), 1, 1)}, "sack"},
      {{}, "unchanged"},
  };
  // The picture depends on how many different items there are, not on how many stacks: two stacks
  // of apples still show an apple, while an apple and a stone show the sack.
  for (const Case& c : cases) {
    auto* p = MakePickUp({});
    auto* pic = p->itemSprite.Get();
    ASSERT_NE(pic, nullptr);
    // A marker name that no item uses, so the case without stacks can prove that the picture was
    // left alone.
    pic->sprite.name = "unchanged";
    std::vector<Stack> given;
    for (const ItemSlot& s : c.stacks) given.push_back(std::make_shared<ItemSlot>(s));
    p->ManageDrop(given, true);
    EXPECT_EQ(pic->sprite.name, c.picture);
    EXPECT_EQ(p->addToInventory.size(), c.stacks.size());
  }
}

TEST_F(PickUpTest, GivesAndTakesOnEntryThenDespawns) {
  LoadRoom(3, {});
  // With no stone to take, the apples are given all the same.
  for (bool hasStone : {true, false}) {
    // Without this the second round would start with the 7 apples of the first, and the count
    // would be wrong.
    Bag().ClearInventory();
    if (hasStone) Bag().SetItemSlot(2, Put(Def("stone"), 1));
    auto* p = MakePickUp({ItemSlot(Def("apple"), 7, 1)}, {ItemSlot(Def("stone"), 1, 1)});
    // This reference turns false once the object is gone. The plain pointer p must not be used
    // after the frame below.
    engine::Ref<engine::GameObject> object(p->gameObject());
    p->OnTriggerEnter(PlayerBody());
    EXPECT_EQ(Bag().CountOf(Def("apple")), 7) << hasStone;
    EXPECT_EQ(Bag().CountOf(Def("stone")), 0) << hasStone;
    p->OnTriggerEnter(PlayerBody());  // served once
    EXPECT_EQ(Bag().CountOf(Def("apple")), 7) << hasStone;
    Frame();
    EXPECT_FALSE(object) << "despawned";
  }
}

TEST_F(PickUpTest, ADroppedStackLiesAtTheFeetUntilThePlayerSteppedOutAndBack) {
  LoadRoom(2, {});
  Bag().SetItemSlot(0, Put(Def("apple"), 3));
  Bag().DropItem(Widget("G0"));
  // DropItem leaves the stack on the bag's drop list; the bag is closed and a frame run before the
  // pickup is looked for.
  Bag().ShowInventory(false);
  Frame();
  auto drops = Pickups();
  ASSERT_EQ(drops.size(), 1u);
  engine::Vec3 at = drops[0]->transform().position();
  EXPECT_NEAR(at.x, 3, 1e-4);
  EXPECT_NEAR(at.y, 0, 1e-3) << "on the floor, not at the player's middle";
  EXPECT_EQ(Bag().CountOf(Def("apple")), 0);

  // The stack appears where the player already stands, so this entry must not hand it straight
  // back. Only an exit followed by a new entry gives the 3 apples.
  drops[0]->OnTriggerEnter(PlayerBody());
  EXPECT_EQ(Bag().CountOf(Def("apple")), 0) << "the player has not left it yet";
  drops[0]->OnTriggerExit(PlayerBody());
  drops[0]->OnTriggerEnter(PlayerBody());
  EXPECT_EQ(Bag().CountOf(Def("apple")), 3);
}

TEST_F(PickUpTest, WhatDoesNotFitBecomesANewPickup) {
  LoadRoom(2, {});
  Bag().SetItemSlot(0, Put(Def("apple"), 1));
  // Stones do not stack and only slot 1 is free, so one stone fits and the other 2 come back as a
  // single stack in one new pickup. The served pickup is not counted by Pickups().
  auto* p = MakePickUp({ItemSlot(Def("stone"), 3, 1)});
  p->OnTriggerEnter(PlayerBody());
  Frame();
  auto rest = Pickups();
  ASSERT_EQ(rest.size(), 1u);
  ASSERT_EQ(rest[0]->addToInventory.size(), 1u);
  EXPECT_EQ(rest[0]->addToInventory[0].itemNum, 2);
  EXPECT_EQ(Bag().CountOf(Def("stone")), 1);
}

TEST_F(PickUpTest, APlayerWithoutABagIsRefusedAndNothingChanges) {
  // Has the Player tag but no PlayerController, and so no way to a bag. The pickup must stay
  // unspent, so that it can still be taken later.
  LoadRoom(1, {}, Json::array({{{"name", "Lone"}, {"tag", "Player"}, {"components", Json::array({{{"type", "BoxCollider"}}})}}}));
  auto* p = MakePickUp({ItemSlot(Def("apple"), 1, 1)});
  engine::Log::ClearCapture();
  p->OnTriggerEnter(engine::GameObject::Find("Lone")->GetComponent<engine::Collider>());
  EXPECT_TRUE(engine::Log::Contains("Can't update Inventory because player has no Inventory reference"));
  EXPECT_FALSE(p->Spent());
  EXPECT_EQ(Bag().CountOf(Def("apple")), 0);
}

TEST_F(PickUpTest, AnAreaRunsItsInventoryCallsOnTheBagOfThePlayerWhoEnters) {
  LoadRoom(3, {}, Json::array({{{"name", "Area"},
                               {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}},
                                                           {{"type", "InventoryPlus.AreaTrigger"},
                                                            {"inventoryUpdates",
                                                             Json::array({{{"target", "Area"}, {"call", "InventoryPlus.AreaTrigger._RemoveCategory"}, {"arg", "Food"}},
                                                                          {{"target", "Area"}, {"call", "InventoryPlus.AreaTrigger._Sort"}}})}}})}}}));
  // The calls must run in their listed order. Removing food empties slot 0, then sorting moves the
  // stone from slot 2 to slot 0. Sorting first would put the stone in slot 1 behind the apples,
  // and it would stay there once they were removed.
  Bag().SetItemSlot(0, Put(Def("apple"), 2));
  Bag().SetItemSlot(2, Put(Def("stone"), 1));
  engine::GameObject::Find("Area")->GetComponent<InventoryPlus::AreaTrigger>()->OnTriggerEnter(PlayerBody());
  EXPECT_EQ(Names(), (std::vector<std::string>{"stone", "", ""}));
}

}  // namespace
}  // namespace murk::testing
