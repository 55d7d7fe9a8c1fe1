// What items do: the eight ids on the player and the health screen, the bag's use handing its id
// over, grab objects, the shop counters moving into the bag, the old counter buttons, and the slot
// inventory of key items with its icon widgets.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/physics/collider_components.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "inventory/grab_item.h"
#include "inventory/item.h"
#include "inventory/new_item_use.h"
#include "inventory/slot_inventory.h"
#include "inventory/use_item.h"
#include "tests/play/game_controll_fixture.h"
#include "tests/live_ref.h"

using murk::testing::Live;

namespace {

// Puts a NewItemUse on the fixture's player, with item definitions and templates written as files
// for the catalogue and the template references to load. The catalogue is cleared at both ends, so
// an item loaded by one test cannot be handed to the next.
class ItemUseTest : public GameControllTest {
 protected:
  void SetUp() override {
    GameControllTest::SetUp();
    InventoryPlus::ItemCatalogue::Clear();
    Write("items/water.json", R"({"itemName": "Water", "itemID": "com.almond.id", "isStackable": true, "stackSize": 5})");
    Write("items/cell.json", R"({"itemName": "Cell", "itemID": "com.battery.id", "isStackable": true, "stackSize": 5})");
    Write("items/scan.json", R"({"itemName": "Scan", "itemID": "com.radar.id", "isStackable": true, "stackSize": 5})");
    Write("templates/antenna.json", R"({"name": "SpinningAntenna"})");
    // The widget's icon is the Image on its own root, and the count is a child Text that starts
    // out empty; the test of an id without a catalogue entry relies on that empty start.
    Write("templates/key_slot.json", R"({"name": "KeySlot", "components": [{"type": "UIRect", "sizeDelta": [60, 60]},
      {"type": "Image"}, {"type": "Slot", "m_icon": "KeySlot", "m_countText": "KeySlot/Count"}],
      "children": [{"name": "Count", "components": [{"type": "Text"}]}]})");
    use = playerObject->AddComponent<NewItemUse>();
    use->radarRotateTemplate = {"templates/antenna.json"};
    // The battery cases turn on this limit: at 100 a battery item does nothing, at 90 it adds its
    // 60.
    player->m_maxBattery = 100;
    Frames(1);
  }
  void TearDown() override {
    InventoryPlus::ItemCatalogue::Clear();
    GameControllTest::TearDown();
  }
  NewItemUse* use = nullptr;
};

// One use of an item: the player's state before it, the state expected after it, and a piece of
// text the log must contain.
struct EffectCase {
  const char* id;
  float health, battery;
  bool radarOn;
  float healthAfter, batteryAfter;
  bool radarAfter;
  const char* logLine;
};

class ItemEffectTest : public ItemUseTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(ItemEffectTest, EachIdActsOnThePlayer) {
  const EffectCase& c = GetParam();
  health->CurrentHealth(c.health);
  player->m_battery = c.battery;
  player->radarActive = c.radarOn;
  player->noBattery = true;
  engine::Log::ClearCapture();
  use->UseItem(c.id);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), c.healthAfter) << c.id;
  EXPECT_FLOAT_EQ(player->m_battery, c.batteryAfter) << c.id;
  EXPECT_EQ(player->radarActive, c.radarAfter) << c.id;
  EXPECT_TRUE(engine::Log::Contains(c.logLine)) << c.id << ": " << c.logLine;
}

// An almond heals 50 up to 100, so 30 becomes 80 and 80 becomes 100. A battery adds 60 when the
// charge is below 100 and is not cut at that limit, so 90 becomes 150, while 100 stays. The last
// id has no effect and only logs. Cases are named by index because a test name may not hold the
// dots of an id.
INSTANTIATE_TEST_SUITE_P(
    Ids, ItemEffectTest,
    ::testing::Values(
        EffectCase{"com.almond.id", 30, 50, false, 80, 50, false, "Current Health after healing: 80"},
        EffectCase{"com.almond.id", 80, 50, false, 100, 50, false, "Current Health after healing: 100"},
        EffectCase{"com.almond.id", 100, 50, false, 100, 50, false, "Health is already at or above maximum, no healing applied."},
        EffectCase{"com.battery.id", 100, 90, false, 100, 150, false, "Battery used - Implement battery recharge logic here"},
        EffectCase{"com.battery.id", 100, 100, false, 100, 100, false, "Battery used"},
        EffectCase{"com.radar.id", 100, 50, false, 100, 50, true, "Radar used - Implement radar activation logic here"},
        EffectCase{"com.radar.id", 100, 50, true, 100, 50, true, "Radar used"},
        EffectCase{"com.mothjelly.id", 40, 50, false, 40, 50, false, "Moth Jelly used - Implement effect here"},
        EffectCase{"com.luckcharm.id", 40, 50, false, 40, 50, false, "Luck Charm used - Implement effect here"},
        EffectCase{"com.liquidpain.id", 40, 50, false, 40, 50, false, "Liquid Pain used - Implement effect here"},
        EffectCase{"com.banana.id", 40, 50, false, 40, 50, false, "No action defined for item ID: com.banana.id"}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

// Charging from 0 must also undo what an empty battery left behind: the flag, the recharge prompt
// and the bar's colour. The prompt is handed over as an Image, yet it is the whole object that
// must go inactive.
TEST_F(ItemUseTest, BatteryClearsTheEmptyStateAndGreensTheBar) {
  player->m_batteryBar = engine::GameObject::Create("BatteryBar")->AddComponent<engine::Image>();
  engine::GameObject* prompt = engine::GameObject::Create("Recharge");
  player->adsFlashlight = prompt->AddComponent<engine::Image>();
  player->m_battery = 0;
  player->noBattery = true;
  use->UseItem("com.battery.id");
  EXPECT_FALSE(player->noBattery);
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_EQ(Live(player->m_batteryBar).color, (engine::Color{0, 1, 0, 1}));
}

TEST_F(ItemUseTest, AntennaStandsOnTheFloorBelowThePointAhead) {
  // A ledge: the player stands at its edge, facing the drop 2 m down.
  engine::GameObject* floor = engine::GameObject::Create("LowFloor");
  floor->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
  // The box is 1 high, so with its centre at -2.5 its top lies at -2, the height the antenna must
  // take.
  floor->transform().SetPosition({0, -2.5f, 0});
  playerObject->transform().SetPosition({0, 1, 0});
  // A frame passes after the floor is placed, so that its collider is in position when the item
  // looks for ground.
  Frames(1);
  use->UseItem("com.antenna.id");
  engine::GameObject* antenna = engine::GameObject::Find("SpinningAntenna");
  ASSERT_NE(antenna, nullptr);
  EXPECT_NEAR(antenna->transform().position().y, -2, 1e-3);
  // The point ahead is 0.6 in front of the player, who stands at z 0.
  EXPECT_NEAR(antenna->transform().position().z, 0.6f, 1e-3);
  EXPECT_FLOAT_EQ(antenna->transform().up().y, 1);
}

TEST_F(ItemUseTest, AntennaWithNothingBelowStaysAtThePointAhead) {
  playerObject->transform().SetPosition({0, 1, 0});
  use->UseItem("com.antenna.id");
  engine::GameObject* antenna = engine::GameObject::Find("SpinningAntenna");
  ASSERT_NE(antenna, nullptr);
  EXPECT_NEAR(antenna->transform().position().y, 1, 1e-3);
}

// The bag and NewItemUse sit on the same player object, and using a slot both takes a unit and
// runs the effect. Two units are used: health goes from 40 to 90, then only to 100 as the second
// heal is cut, and the stack is empty afterwards.
TEST_F(ItemUseTest, BagUseSpendsTheUnitBeforeTheEffectEvenAtFullHealth) {
  auto* bag = playerObject->AddComponent<InventoryPlus::Inventory>();
  auto* slotObject = engine::GameObject::Create("S0");
  auto* widget = slotObject->AddComponent<InventoryPlus::UISlot>();
  // UseItem is given a widget, not an index, so the widget has to be listed here before the bag is
  // used.
  bag->inventoryUISlots = {widget};
  Frames(1);
  auto water = InventoryPlus::ItemCatalogue::Load("water");
  bag->AddInventory(water, 2, 1, false);
  health->CurrentHealth(40);
  bag->UseItem(widget);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 90);
  bag->UseItem(widget);  // full health after the next heal: the unit still goes
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100);
  EXPECT_EQ(bag->CountOf(water), 0);
}

TEST_F(ItemUseTest, GrabObjectHandsItsStacksOverAndGoes) {
  auto* bag = playerObject->AddComponent<InventoryPlus::Inventory>();
  bag->inventoryUISlots = {engine::GameObject::Create("S0")->AddComponent<InventoryPlus::UISlot>(),
                           engine::GameObject::Create("S1")->AddComponent<InventoryPlus::UISlot>()};
  engine::GameObject* crate = engine::GameObject::Create("Crate");
  auto* grab = crate->AddComponent<InventoryPlus::GrabItem>();
  InventoryPlus::ItemSlot waters;
  waters.itemType = InventoryPlus::ItemCatalogue::Load("water");
  waters.itemNum = 3;
  // A copy, so the count of 3 carries over and only the type changes.
  InventoryPlus::ItemSlot cells = waters;
  cells.itemType = InventoryPlus::ItemCatalogue::Load("cell");
  grab->inventoryItems = {waters, cells};
  Frames(1);
  grab->PickItemUp();
  Frames(1);
  EXPECT_EQ(bag->CountOf(waters.itemType), 3);
  EXPECT_EQ(bag->CountOf(cells.itemType), 3);
  EXPECT_EQ(engine::GameObject::Find("Crate"), nullptr);
}

struct GivingCase {
  int almond, battery, radar;
  bool withRadarItem;
  int radarLeft;  // in the counter afterwards
};
class GivingItemTest : public ItemUseTest, public ::testing::WithParamInterface<GivingCase> {};

// The component acts once frames run, so the counters, the bag and the definitions are all set
// before that. A counter whose item has a definition goes into the bag and drops to 0.
TEST_P(GivingItemTest, CountersMoveIntoTheBagOnce) {
  const GivingCase& c = GetParam();
  auto* bag = playerObject->AddComponent<InventoryPlus::Inventory>();
  for (int i = 0; i < 4; ++i)
    bag->inventoryUISlots.push_back(engine::GameObject::Create("S" + std::to_string(i))->AddComponent<InventoryPlus::UISlot>());
  engine::CloudSaveStore::Set("Almond", c.almond);
  engine::CloudSaveStore::Set("Battery", c.battery);
  engine::CloudSaveStore::Set("Radar", c.radar);
  auto* giving = engine::GameObject::Create("Giving")->AddComponent<InventoryPlus::GivingItem>();
  giving->almondWaterItem = InventoryPlus::ItemCatalogue::Load("water");
  giving->batteryItem = InventoryPlus::ItemCatalogue::Load("cell");
  if (c.withRadarItem) giving->radarItem = InventoryPlus::ItemCatalogue::Load("scan");
  Frames(1);
  EXPECT_EQ(bag->CountOf(giving->almondWaterItem), c.almond);
  EXPECT_EQ(bag->CountOf(giving->batteryItem), c.battery);
  if (c.withRadarItem) {
    EXPECT_EQ(bag->CountOf(giving->radarItem), c.radar);
  }
  // Saved: a fresh load of the store still shows the counters as they were left.
  ASSERT_TRUE(engine::CloudSaveStore::Load());
  EXPECT_EQ(engine::CloudSaveStore::Get("Almond"), 0);
  EXPECT_EQ(engine::CloudSaveStore::Get("Battery"), 0);
  EXPECT_EQ(engine::CloudSaveStore::Get("Radar"), c.radarLeft);
}

// In the first case 2 almonds and 1 radar move and the three counters end at 0. In the second the
// almond and the battery move, but the 2 radars stay.
INSTANTIATE_TEST_SUITE_P(Counters, GivingItemTest,
                         ::testing::Values(GivingCase{2, 0, 1, true, 0},
                                           // A missing definition keeps its purchases in the counter.
                                           GivingCase{1, 1, 2, false, 2}));

TEST_F(ItemUseTest, GivingItemWithoutABagLeavesTheCountersAlone) {
  engine::CloudSaveStore::Set("Almond", 4);
  auto* giving = engine::GameObject::Create("Giving")->AddComponent<InventoryPlus::GivingItem>();
  giving->almondWaterItem = InventoryPlus::ItemCatalogue::Load("water");
  Frames(1);
  EXPECT_EQ(engine::CloudSaveStore::Get("Almond"), 4);
}

// These buttons work on the cloud counters and not on the bag. Whether the item would help is
// settled before anything is spent, so full health or a full battery leaves the counter alone.
TEST_F(ItemUseTest, CounterButtonsSpendOnlyWhenTheItemWouldHelp) {
  auto* buttons = engine::GameObject::Create("Buttons")->AddComponent<UseItem>();
  buttons->player = playerObject;
  Frames(1);
  engine::CloudSaveStore::Set("Almond", 2);
  engine::CloudSaveStore::Set("Battery", 1);
  health->CurrentHealth(100);
  buttons->UseAlmond();
  EXPECT_EQ(engine::CloudSaveStore::Get("Almond"), 2);  // full health: nothing spent
  health->CurrentHealth(60);
  buttons->UseAlmond();
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 85);  // these heal 25, not 50
  EXPECT_EQ(engine::CloudSaveStore::Get("Almond"), 1);
  // The new count is mirrored in the local preferences, and SumItem agrees with the 1 almond and 1
  // battery still held.
  EXPECT_EQ(engine::PreferenceStore::GetInt("Almond"), 1);
  EXPECT_EQ(engine::CloudSaveStore::Get("SumItem"), 2);
  player->m_battery = 100;
  buttons->UseBattery();
  EXPECT_EQ(engine::CloudSaveStore::Get("Battery"), 1);
  player->m_battery = 20;
  buttons->UseBattery();
  EXPECT_FLOAT_EQ(player->m_battery, 80);
  EXPECT_EQ(engine::CloudSaveStore::Get("Battery"), 0);
  buttons->UseRadar();  // no radar bought
  EXPECT_FALSE(player->radarActive);
}

// ---- the slot inventory of key items -------------------------------------------------------

class SlotInventoryTest : public ItemUseTest {
 protected:
  // The key inventory here is the global Inventory, separate from InventoryPlus::Inventory. It
  // looks ids up in the database and places widgets made from the template under the strip.
  void SetUp() override {
    ItemUseTest::SetUp();
    strip = engine::GameObject::Create("Strip");
    strip->AddComponent<engine::UIRect>();
    auto* db = playerObject->AddComponent<ItemsDatabase>();
    // Only ids 7 and 9 get an entry; the tests use 4 and 5 as ids without one.
    db->Items = {Database{}, Database{}};
    db->Items[0].id = 7;
    db->Items[0].name = "Key 7";
    db->Items[0].m_itemIcon = {"item_key"};
    db->Items[1].id = 9;
    db->Items[1].m_itemIcon = {"item_photo"};
    keys = playerObject->AddComponent<Inventory>();
    keys->m_itemsDatabase = db;
    keys->m_slotsContent = strip;
    keys->m_slotTemplate = {"templates/key_slot.json"};
    gc->tipToShow = "tip";
  }
  int Widgets() const { return static_cast<int>(engine::FindObjectsOfType<Slot>().size()); }
  engine::GameObject* strip = nullptr;
  Inventory* keys = nullptr;
};

// Id 0 is special: it raises the eye counter by 1 even for a count of 3 and makes no widget.
TEST_F(SlotInventoryTest, EyePillsAreCountedOnceWhateverTheCount) {
  int before = gc->m_eyesCount;
  keys->AddItem(0, 3);
  EXPECT_EQ(gc->m_eyesCount, before + 1);
  EXPECT_EQ(Widgets(), 0);
}

TEST_F(SlotInventoryTest, OneWidgetPerIdWhileItsCountIsPositive) {
  keys->AddItem(7, 1);
  keys->AddItem(9, 1);
  keys->AddItem(7, 2);
  ASSERT_EQ(Widgets(), 2);
  // This pointer is good only while id 7 has a count; it is not used after the removal that
  // empties it.
  Slot* seven = keys->m_slots[0].Get();
  EXPECT_EQ(seven->m_itemCount, 3);
  EXPECT_EQ(Live(seven->m_icon).sprite.name, "item_key");
  EXPECT_EQ(Live(seven->m_countText).text, "3");
  EXPECT_EQ(seven->transform().parent(), &strip->transform());
  // Side by side along the strip.
  EXPECT_GT(Live(keys->m_slots[1]).GetComponent<engine::UIRect>()->anchoredPosition.x, 0);
  keys->RemoveItem(7, 1);
  EXPECT_EQ(Live(seven->m_countText).text, "2");
  // The count goes 1 + 2 - 1 - 2 = 0, so the widget is destroyed, and id 9 moves up to index 0 and
  // to the start of the strip.
  keys->RemoveItem(7, 2);
  Frames(1);
  EXPECT_EQ(Widgets(), 1);
  EXPECT_EQ(keys->GetSlotWithSameItem(7), -1);
  EXPECT_EQ(keys->GetSlotWithSameItem(9), 0);
  EXPECT_FLOAT_EQ(Live(keys->m_slots[0]).GetComponent<engine::UIRect>()->anchoredPosition.x, 0);
}

TEST_F(SlotInventoryTest, RemovingAnAbsentIdDoesNothingAndShowsNoTip) {
  keys->RemoveItem(5, 1);
  EXPECT_EQ(Widgets(), 0);
  EXPECT_EQ(Live(gc->m_TipText).text, "");
  // Id 5 has no database entry, yet a removal that finds its slot shows the tip.
  keys->AddItem(5, 1);
  keys->RemoveItem(5, 1);
  EXPECT_EQ(Live(gc->m_TipText).text, "tip");
}

// Without an entry there is no icon or text to set, so the widget holds the count while its label
// stays as the template has it.
TEST_F(SlotInventoryTest, AnIdMissingFromTheCatalogueKeepsTheWidgetAsItWas) {
  keys->AddItem(4, 2);
  ASSERT_EQ(Widgets(), 1);
  EXPECT_EQ(Live(Live(keys->m_slots[0]).m_countText).text, "");
  EXPECT_EQ(Live(keys->m_slots[0]).m_itemCount, 2);
}

}  // namespace
