// The bag inventory's rules: the add passes, removal from the back, use, drop, equip, the two-step
// swap, sort and load.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/inventory/bag_fixture.h"

namespace murk::testing {
namespace {

using InventoryPlus::ItemSlot;
using InventoryPlus::Stack;

// Returns the shared stack so that a test can keep the pointer and later check that the bag moved
// this very object rather than a copy.
Stack Put(const InventoryPlus::ItemRef& item, int n, float d = 1) { return std::make_shared<ItemSlot>(item, n, d); }

class BagTest : public BagFixture {};

// One add of apples. `before` and `after` follow the storage order, with the grid slots first and
// the hotbar slots after them. `dropped` counts units, not stacks.
struct AddCase {
  const char* label;
  std::vector<std::string> grid;  // reserved categories per grid slot
  int hotbar;
  bool reservedFirst;
  std::vector<int> before;  // apples per slot before the add
  int add;
  std::vector<int> after;
  int dropped;
  const char* logLine;
};

class BagAddTest : public BagFixture, public ::testing::WithParamInterface<AddCase> {};

// Slots are seeded directly, then the log is cleared, so the counts, the drop list and the log
// line all come from the single AddInventory call.
TEST_P(BagAddTest, ApplesFillStacksThenFreeSlotsThenTheDropList) {
  const AddCase& c = GetParam();
  Load(c.grid, c.hotbar, {{"fillReservedFirst", c.reservedFirst}});
  auto apple = Def("apple");
  for (size_t i = 0; i < c.before.size(); ++i)
    if (c.before[i] > 0) Bag().SetItemSlot(static_cast<int>(i), Put(apple, c.before[i]));
  engine::Log::ClearCapture();
  Bag().AddInventory(apple, c.add, 1, false);
  EXPECT_EQ(Counts(), c.after) << c.label;
  EXPECT_EQ(DropUnits(), c.dropped) << c.label;
  EXPECT_TRUE(engine::Log::Contains(c.logLine)) << c.label << ": " << c.logLine;
}

// In the first case 7 apples meet a stack of 3: 2 top it up to 5 and the other 5 fill the next
// slot. With reservedFirst those 5 go to the Food slot instead, past a free slot before it.
// Without the flag the Food slot stays empty even though it would accept apples. With only one
// usable slot, 5 of 7 fit and 2 go to the drop list.
INSTANTIATE_TEST_SUITE_P(
    Passes, BagAddTest,
    ::testing::Values(
        AddCase{"tops up, then a full new stack", {"", "", ""}, 0, false, {3, 0, 0}, 7, {5, 5, 0}, 0, "Added 7 Apple to Bag"},
        AddCase{"exact room fills and moves on", {"", ""}, 0, false, {3, 5}, 2, {5, 5}, 0, "Added 2 Apple to Bag"},
        AddCase{"reserved slot first", {"", "", "Food"}, 0, true, {3, 0, 0}, 7, {5, 0, 5}, 0, "Added 7 Apple to Bag"},
        AddCase{"reserved slot skipped without the flag", {"Food", "", ""}, 0, false, {0, 0, 0}, 7, {0, 5, 2}, 0,
                "Added 7 Apple to Bag"},
        AddCase{"slot for another category never fills", {"Tool", ""}, 0, true, {0, 0}, 7, {0, 5}, 2,
                "Added 5 Apple to Bag until inventory capacity was reached"},
        AddCase{"the hotbar takes what the grid cannot", {""}, 1, false, {5}, 4, {5, 4}, 0, "Added 4 Apple to Bag"},
        AddCase{"nothing fits", {""}, 0, false, {5}, 3, {5}, 3, "Nothing was added, Bag is at full capacity"}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

TEST_F(BagTest, NonStackableTakesOneSlotEachAndOverflowsAsOneStack) {
  // Torches take one slot each. With the stone in slot 2, only the free slot and the tool slot are
  // left, so two of the three torches fit and the third is dropped.
  Load({"", "Tool", ""}, 0, {{"fillReservedFirst", true}});
  Bag().SetItemSlot(2, Put(Def("stone"), 1));
  Bag().AddInventory(Def("torch"), 3, 250, false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"torch", "torch", "stone"}));
  // The durability is capped at the maximum of 100.
  EXPECT_FLOAT_EQ(Bag().GetItemSlot(0)->itemRawDurability, 100);
  ASSERT_EQ(Bag().dropList.size(), 1u);
  EXPECT_EQ(Bag().dropList[0]->itemNum, 1);
  EXPECT_TRUE(engine::Log::Contains("Added 2 Torch to Bag until inventory capacity was reached"));
}

TEST_F(BagTest, NothingHappensForNoItemOrNoUnits) {
  Load({"", ""}, 0);
  // A missing item, a zero count and a negative count all leave the slots and the drop list
  // untouched.
  Bag().AddInventory(nullptr, 3, 1, false);
  Bag().AddInventory(Def("apple"), 0, 1, false);
  Bag().AddInventory(Def("apple"), -2, 1, false);
  EXPECT_EQ(Counts(), (std::vector<int>{0, 0}));
  EXPECT_TRUE(Bag().dropList.empty());
}

TEST_F(BagTest, RemovalTakesFromTheLastSlotFirst) {
  Load({"", "", ""}, 0);
  auto apple = Def("apple");
  Bag().SetItemSlot(0, Put(apple, 4));
  Bag().SetItemSlot(2, Put(apple, 4));
  // Slot 2 gives all its 4 apples and slot 0 the one still needed, which leaves 3 at the front.
  Bag().RemoveInventory(apple, 5);
  EXPECT_EQ(Counts(), (std::vector<int>{3, 0, 0}));
  EXPECT_TRUE(engine::Log::Contains("Removed 5 Apple from Bag"));
  // Asking for more than there is takes what is left: 3 of the 9 go, and the log gives the number
  // really removed.
  Bag().RemoveInventory(apple, 9);
  EXPECT_EQ(Counts(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(engine::Log::Contains("Removed 3 Apple until the inventory run out of that item"));
  Bag().RemoveInventory(apple, 1);
  EXPECT_TRUE(engine::Log::Contains("Nothing was removed, there is no such item"));
}

TEST_F(BagTest, RemoveByCategoryIdAndClear) {
  Load({"", "", "", ""}, 0);
  Bag().SetItemSlot(0, Put(Def("apple"), 2));
  Bag().SetItemSlot(1, Put(Def("torch"), 1, 50));
  Bag().SetItemSlot(2, Put(Def("apple"), 1));
  Bag().SetItemSlot(3, Put(Def("stone"), 1));
  // The log counts emptied slots, not units: two stacks holding 3 apples in all are reported as 2.
  Bag().RemoveCategory("Food");
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "torch", "", "stone"}));
  EXPECT_TRUE(engine::Log::Contains("Removed 2 from the inventory"));
  Bag().RemoveID("test.torch");
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "", "", "stone"}));
  Bag().ClearInventory();
  EXPECT_EQ(Names(), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_TRUE(engine::Log::Contains("Cleared inventory"));
}

TEST_F(BagTest, UseSpendsOneUnitOrDurabilityAndRefusesTheRest) {
  Load({"", "", "", ""}, 0);
  Bag().SetItemSlot(0, Put(Def("apple"), 2));
  Bag().SetItemSlot(1, Put(Def("torch"), 1, 25));
  Bag().SetItemSlot(2, Put(Def("stone"), 1));
  Bag().SetItemSlot(3, Put(Def("torch"), 1, 10));
  Bag().UseItem(Widget("G0"));
  Bag().UseItem(Widget("G0"));
  EXPECT_EQ(Bag().GetItemSlot(0), nullptr);  // the last unit empties the slot
  // A durable item pays its usage cost of 10 from the durability, so 25 becomes 15 and the torch
  // stays in its slot.
  Bag().UseItem(Widget("G1"));
  EXPECT_FLOAT_EQ(Bag().GetItemSlot(1)->itemRawDurability, 15);
  Bag().UseItem(Widget("G3"));  // 10 - 10 is not above 0
  EXPECT_EQ(Bag().GetItemSlot(3), nullptr);
  // Cleared so that the check for a missing "Used Stone" line looks at this refused use alone.
  engine::Log::ClearCapture();
  Bag().UseItem(Widget("G2"));
  EXPECT_NE(Bag().GetItemSlot(2), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Can't use an item with no durability"));
  EXPECT_FALSE(engine::Log::Contains("Used Stone"));
  // G0 was emptied by the two uses above, so this covers a use on an empty slot.
  Bag().UseItem(Widget("G0"));
  EXPECT_TRUE(engine::Log::Contains("Not selecting an item, can't perform the Use action"));
}

TEST_F(BagTest, DropGoesToTheDropListOnlyWhenPickupsAreMade) {
  Load({"", ""}, 0, {{"instanciatePickuppableOnDrop", true}});
  Bag().SetItemSlot(0, Put(Def("apple"), 3));
  Bag().DropItem(Widget("G0"));
  EXPECT_EQ(Bag().GetItemSlot(0), nullptr);
  EXPECT_EQ(DropUnits(), 3);
  EXPECT_TRUE(engine::Log::Contains("Dropped Apple"));
  // With the flag off a dropped stack no longer reaches the drop list, so the total stays at the 3
  // units of the first drop.
  Bag().instanciatePickuppableOnDrop = false;
  Bag().SetItemSlot(1, Put(Def("apple"), 2));
  Bag().DropItem(Widget("G1"));
  EXPECT_EQ(DropUnits(), 3);
}

TEST_F(BagTest, EquipMovesTheSameStackToTheFirstFreeReservedSlot) {
  Load({"", "Tool", "Tool"}, 0);
  Stack torch = Put(Def("torch"), 1, 40);
  Bag().SetItemSlot(0, torch);
  Bag().EquipItem(Widget("G0"));
  // Compared by pointer: the stack itself moves and its durability of 40 goes with it. Both tool
  // slots are free, and the first one is taken.
  EXPECT_EQ(Bag().GetItemSlot(1), torch);
  EXPECT_EQ(Bag().GetItemSlot(0), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Equipped selected slot"));
  // Slot 2 is still free but reserved for tools, and no slot is reserved for food, so the apple
  // has nowhere to go and stays in slot 0.
  Bag().SetItemSlot(0, Put(Def("apple"), 1));
  engine::Log::ClearCapture();
  Bag().EquipItem(Widget("G0"));
  EXPECT_NE(Bag().GetItemSlot(0), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Could not equip selected slot"));
}

TEST_F(BagTest, SwapTakesTwoStepsAndCrossesIntoTheHotbar) {
  Load({"", ""}, 1);
  Stack apple = Put(Def("apple"), 2);
  Bag().SetItemSlot(0, apple);
  Bag().SwapItem(Widget("G0"));
  EXPECT_EQ(Bag().swapUISlot.Get(), Widget("G0"));
  Bag().SwapItem(Widget("G0"));  // the same slot again calls it off
  EXPECT_EQ(Bag().swapUISlot.Get(), nullptr);
  EXPECT_EQ(Bag().GetItemSlot(0), apple);
  Bag().SwapItem(Widget("G0"));
  Bag().SwapItem(Widget("H0"));
  // Storage index 2 is H0, because the hotbar follows the two grid slots.
  EXPECT_EQ(Bag().GetItemSlot(2), apple);
  EXPECT_EQ(Bag().GetItemSlot(0), nullptr);
  // The widgets must follow the storage, so the target now shows an item and the source shows
  // none.
  EXPECT_TRUE(Widget("H0")->GetIsShown());
  EXPECT_FALSE(Widget("G0")->GetIsShown());
  EXPECT_EQ(Bag().swapUISlot.Get(), nullptr);
}

TEST_F(BagTest, RefusedSwapMovesNothingButEndsTheSwap) {
  // A swap goes through only if each slot accepts what it would receive, so it is tried from both
  // sides. The pending slot must be cleared after a refusal too, or the next SwapItem call would
  // count as the second step of the old swap.
  Load({"", "Tool"}, 0);
  Stack apple = Put(Def("apple"), 2);
  Bag().SetItemSlot(0, apple);
  Bag().SwapItem(Widget("G0"));
  Bag().SwapItem(Widget("G1"));
  EXPECT_EQ(Bag().GetItemSlot(0), apple);
  EXPECT_EQ(Bag().GetItemSlot(1), nullptr);
  EXPECT_EQ(Bag().swapUISlot.Get(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Items swapped"));  // the sound and line come all the same
  // The other way round: the torch may leave the tool slot, but the apple may not come into it.
  Stack torch = Put(Def("torch"), 1, 30);
  Bag().SetItemSlot(1, torch);
  Bag().SwapItem(Widget("G1"));
  Bag().SwapItem(Widget("G0"));  // the apple may not go into the tool slot
  EXPECT_EQ(Bag().GetItemSlot(0), apple);
  EXPECT_EQ(Bag().GetItemSlot(1), torch);
}

TEST_F(BagTest, SortKeepsTheHotbarAndMergesTheGrid) {
  Load({"", "", "", ""}, 2);
  auto apple = Def("apple");
  Stack held = Put(Def("torch"), 1, 60);
  Bag().SetItemSlot(1, Put(apple, 2));
  Bag().SetItemSlot(2, Put(Def("stone"), 1));
  Bag().SetItemSlot(3, Put(apple, 4));
  // Index 5 is the second hotbar slot, since the grid takes 0 to 3. The empty slot 4 before it
  // shows that sorting does not close gaps in the hotbar.
  Bag().SetItemSlot(5, held);
  // The result is as if the grid stacks were added again in storage order: 2 apples go to slot 0,
  // the stone to slot 1, then 3 of the 4 apples fill slot 0 and the last one opens slot 2.
  Bag().Sort();
  EXPECT_EQ(Names(), (std::vector<std::string>{"apple", "stone", "apple", "", "", "torch"}));
  EXPECT_EQ(Counts(), (std::vector<int>{5, 1, 1, 0, 0, 1}));
  EXPECT_EQ(Bag().GetItemSlot(5), held);
  EXPECT_TRUE(engine::Log::Contains("Inventory sorted"));
}

TEST_F(BagTest, StartingItemsAreAddedOnceWhenNothingWasLoaded) {
  // The fixture's frame after loading the scene is enough for the items to be added. The 7 apples
  // are split by stack size into 5 and 2.
  Load({"", ""}, 0, {{"inventoryItems", Json::array({{{"itemType", "apple"}, {"itemNum", 7}, {"itemRawDurability", 1}}})}});
  EXPECT_EQ(Counts(), (std::vector<int>{5, 2}));
}

TEST_F(BagTest, LoadReplacesTheContentAndClampsWhatDoesNotFit) {
  // The starting stone is in the bag before the load and must be gone afterwards.
  Load({"", "", ""}, 0, {{"inventoryItems", Json::array({{{"itemType", "stone"}, {"itemNum", 1}}})}});
  auto apple = Def("apple");
  auto torch = Def("torch");
  // Entry i belongs to slot i. The null entry and the stack without an item both count as empty,
  // and the last two entries lie past the three slots.
  std::vector<Stack> saved = {Put(apple, 8), nullptr, std::make_shared<ItemSlot>(), Put(torch, 1, 100),
                              Put(Def("stone"), 1)};
  saved[3]->itemRawDurability = 400;  // a hand-edited file: beyond the maximum
  engine::Log::ClearCapture();
  Bag().LoadInventory(saved);
  EXPECT_TRUE(Bag().wasLoaded);
  // Slot 0 holds a full stack, the 3 over it go to the first free slot; the torch is capped at 100.
  EXPECT_EQ(Names(), (std::vector<std::string>{"apple", "apple", ""}));
  EXPECT_EQ(Counts(), (std::vector<int>{5, 3, 0}));
  // Entries past the last slot go to the drop list with a warning.
  ASSERT_EQ(Bag().dropList.size(), 2u);
  EXPECT_EQ(Bag().dropList[0]->itemType, torch);
  // An entry that goes to the drop list keeps the durability it was saved with, here 400, even
  // above the item's maximum of 100.
  EXPECT_FLOAT_EQ(Bag().dropList[0]->itemRawDurability, 400);
  // One warning for each of the two entries without a slot. The log was cleared just before the
  // load, so nothing earlier is counted.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(engine::Log::Contains("Inventory loaded"));
}

TEST_F(BagTest, LoadedCountsAndDurabilitiesAreClamped) {
  Load({"", ""}, 0);
  // A saved count of 0 is raised to 1, so the entry still yields an item, and a durability of -5
  // is raised to 0. The worn-out torch stays in its slot here, whereas a use that brings it down
  // to 0 removes it.
  std::vector<Stack> saved = {Put(Def("apple"), 0), Put(Def("torch"), 1, 100)};
  saved[1]->itemRawDurability = -5;
  Bag().LoadInventory(saved);
  EXPECT_EQ(Counts(), (std::vector<int>{1, 1}));
  EXPECT_FLOAT_EQ(Bag().GetItemSlot(1)->itemRawDurability, 0);
}

TEST_F(BagTest, WidgetsShowCountWearAndTheNewMark) {
  Load({"", ""}, 0, {{"displayNotificationOnNewItems", true}, {"showDurabilityValues", true}});
  Bag().AddInventory(Def("apple"), 3, 1, false);
  Bag().AddInventory(Def("torch"), 1, 37.5f, false);
  auto text = [](const char* path) { return At(path)->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(text("G0/Filled/Count"), "3");
  // The single torch shows no count, while the 3 apples do.
  EXPECT_EQ(text("G1/Filled/Count"), "");
  EXPECT_EQ(text("G1/Filled/Wear/Value"), "37.5/100");
  // Wear is drawn by scaling the bar's width: 37.5 of 100 gives 0.375. The same durability selects
  // the middle one of the three worn icons.
  EXPECT_FLOAT_EQ(At("G1/Filled/Wear/Fill")->transform().localScale().x, 0.375f);
  EXPECT_EQ(At("G1/Filled/Icon")->GetComponent<engine::Image>()->sprite.name, "torch_1");
  EXPECT_TRUE(At("G0/New")->activeSelf());
  // Selecting the slot counts as having seen the item, which takes the mark away.
  Widget("G0")->OnSelect();
  EXPECT_FALSE(At("G0/New")->activeSelf());
}

struct WearCase {
  float durability;
  int maxDurability;
  const char* sprite;
};
class WornIconTest : public BagFixture, public ::testing::WithParamInterface<WearCase> {};

TEST_P(WornIconTest, ThreeWornIconsAcrossTheDurability) {
  // Works on a copy, because definitions are shared: a changed maximum would otherwise reach every
  // other holder of the torch definition.
  InventoryPlus::Item torch = *Def("torch");
  torch.maxDurability = GetParam().maxDurability;
  EXPECT_EQ(InventoryPlus::WornSprite(torch, GetParam().durability).name, GetParam().sprite);
}

// Full durability keeps the normal icon. Below it the samples agree with equal thirds: 70 shows
// the first worn icon, 50 and 40 the second, 10 the last. Zero and negative values stay on the
// last icon instead of running past the list. An item whose maximum is 0 has no ratio to work out
// and keeps its normal icon.
INSTANTIATE_TEST_SUITE_P(Durabilities, WornIconTest,
                         ::testing::Values(WearCase{100, 100, "torch"}, WearCase{70, 100, "torch_0"},
                                           WearCase{50, 100, "torch_1"}, WearCase{40, 100, "torch_1"},
                                           WearCase{10, 100, "torch_2"}, WearCase{0, 100, "torch_2"},
                                           WearCase{-20, 100, "torch_2"}, WearCase{5, 0, "torch"}));

TEST_F(BagTest, ItemDefinitionsAreSharedAndBadNamesRefused) {
  // Loading a name twice gives the same object, so definitions can be compared by pointer, as the
  // load test does with its torch.
  EXPECT_EQ(Def("apple"), Def("apple"));
  std::string error;
  // A name containing path parts is refused. Each failed load returns null and puts its reason in
  // `error`, so the text is checked before the next call.
  EXPECT_EQ(InventoryPlus::ItemCatalogue::Load("../scenes/x", &error), nullptr);
  EXPECT_NE(error.find("not a plain name"), std::string::npos);
  EXPECT_EQ(InventoryPlus::ItemCatalogue::Load("pear", &error), nullptr);
  EXPECT_NE(error.find("no item definition"), std::string::npos);
  // The field has the wrong type, a number instead of text, and the message must name that field
  // so that a broken item file can be mended.
  Write("items/broken.json", R"({"itemName": 3})");
  EXPECT_EQ(InventoryPlus::ItemCatalogue::Load("broken", &error), nullptr);
  EXPECT_NE(error.find("itemName"), std::string::npos);
}

}  // namespace
}  // namespace murk::testing
