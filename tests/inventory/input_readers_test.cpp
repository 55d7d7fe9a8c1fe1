// The bag's input readers: each action button works in the states its ActionState allows, the
// controller's buttons reach the same actions as the keys, a slot stays selected, and the two ways
// of opening the bag (InputReader with the player held and the touch controls hidden, key I of
// InputInventoryVarrel without holding the player).
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "inventory/input_inventory_varrel.h"
#include "inventory/input_reader.h"
#include "tests/inventory/chest_fixture.h"

namespace murk::testing {
namespace {

class ReaderTest : public BagFixture {
 protected:
  // A bag of three grid slots and one hotbar slot, an event system, the player and the touch rig,
  // and a reader of the given type with extra fields.
  void LoadReader(const std::string& type, Json fields = Json::object()) {
    Json reader = {{"type", type}, {"inventory", "Bag"}, {"player", "Player"}};
    if (type == "InputReader") reader["touchControlsRig"] = "Rig";
    reader.update(fields);
    Load({"", "", "Tool"}, 1, Json::object(),
         Json::array({{{"name", "Events"}, {"components", Json::array({{{"type", "EventSystem"}}})}},
                      {{"name", "Rig"}},
                      {{"name", "Player"}, {"components", Json::array({{{"type", "PlayerController"}}})}},
                      {{"name", "Reader"}, {"components", Json::array({reader})}}}));
    Frame();
  }
  static void Frame() { engine::World::Get().Frame(0.02f); }
  static void Press(const char* key) {
    engine::Input::PressKey(key);
    Frame();
    Frame();
  }
  static void Select(const std::string& slot) {
    engine::EventSystem::current()->SetSelectedGameObject(engine::GameObject::Find(slot));
    Frame();
  }
  static PlayerController* Player() { return engine::GameObject::Find("Player")->GetComponent<PlayerController>(); }
};

struct StateCase {
  const char* key;  // or a controller's button, held by its game button name
  const char* button;
  int state;        // 0 Inventory, 1 HUD, 2 Both
  bool open;
  bool acts;
};

class ReaderStateTest : public ReaderTest, public ::testing::WithParamInterface<StateCase> {};

// Each action on two apples in G1 with a torch in G0: use leaves one apple, drop none, sort moves
// them into an empty G0, equip moves the torch to the tool slot, swap marks
// a pending slot.
TEST_P(ReaderStateTest, AnActionRunsOnlyInTheStatesItsSettingAllows) {
  const StateCase& c = GetParam();
  static const char* kStates[] = {"Inventory", "HUD", "Both"};
  LoadReader("InputReader", {{"performUse", kStates[c.state]}, {"performDrop", kStates[c.state]},
                             {"performSort", kStates[c.state]}, {"performEquip", kStates[c.state]},
                             {"performSwap", kStates[c.state]}});
  auto* reader = engine::GameObject::Find("Reader")->GetComponent<InputReader>();
  if (c.open) reader->ToggleInventory();
  Bag().SetItemSlot(1, Put(Def("apple"), 2));
  if (std::string(c.key) != "M") Bag().SetItemSlot(0, Put(Def("torch"), 1, 50));  // sorting has a gap to close
  Select(std::string(c.key) == "M" ? "G2" : std::string(c.key) == "E" ? "G0" : "G1");
  auto before = Names();
  int apples = Bag().CountOf(Def("apple"));
  if (c.button) {
    engine::Input::PressButton(c.button);
    Frame();
    Frame();
  } else {
    Press(c.key);
  }
  bool changed = Names() != before || Bag().CountOf(Def("apple")) != apples || Bag().swapUISlot.Get() != nullptr;
  EXPECT_EQ(changed, c.acts) << c.key << (c.button ? c.button : "") << " state " << c.state << (c.open ? " open" : " closed");
}

INSTANTIATE_TEST_SUITE_P(
    States, ReaderStateTest,
    ::testing::Values(StateCase{"U", nullptr, 2, false, true}, StateCase{"U", nullptr, 2, true, true},
                      StateCase{"Q", nullptr, 1, false, true}, StateCase{"Q", nullptr, 1, true, false},
                      StateCase{"M", nullptr, 0, true, true}, StateCase{"M", nullptr, 0, false, false},
                      StateCase{"E", nullptr, 0, true, true}, StateCase{"E", nullptr, 0, false, false},
                      StateCase{"N", nullptr, 0, true, true}, StateCase{"N", nullptr, 0, false, false},
                      // A controller's buttons go by the same names as the keys.
                      StateCase{"pad use", "InventoryUse", 2, false, true},
                      StateCase{"pad swap", "InventorySwap", 0, true, true},
                      StateCase{"pad equip", "InventoryEquip", 0, false, false}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

TEST_F(ReaderTest, EscapeCallsAPendingSwapOffAndASlotStaysSelected) {
  LoadReader("InputReader");
  auto* reader = engine::GameObject::Find("Reader")->GetComponent<InputReader>();
  reader->ToggleInventory();
  Select("G1");
  Press("N");
  EXPECT_NE(Bag().swapUISlot.Get(), nullptr);
  Press("Escape");
  EXPECT_EQ(Bag().swapUISlot.Get(), nullptr);
  // Tapping empty space selects nothing; the reader brings the slot back.
  engine::EventSystem::current()->SetSelectedGameObject(nullptr);
  Frame();
  EXPECT_EQ(engine::EventSystem::current()->selected(), engine::GameObject::Find("G1"));
  EXPECT_EQ(reader->currentSelectedObj.Get(), engine::GameObject::Find("G1"));
}

TEST_F(ReaderTest, OpeningHoldsThePlayerAndHidesTheTouchRigAndClosingGivesBothBack) {
  LoadReader("InputReader");
  auto* reader = engine::GameObject::Find("Reader")->GetComponent<InputReader>();
  engine::GameObject* rig = engine::GameObject::Find("Rig");
  reader->ToggleInventory();
  EXPECT_TRUE(reader->inventoryOn);
  EXPECT_TRUE(Player()->locked);
  EXPECT_FALSE(rig->activeSelf());
  EXPECT_EQ(engine::EventSystem::current()->horizontalAxis, "Horizontal");
  EXPECT_EQ(engine::EventSystem::current()->selected(), engine::GameObject::Find("G0"));
  reader->ToggleInventory();
  EXPECT_FALSE(Player()->locked);
  EXPECT_TRUE(rig->activeSelf());
  EXPECT_EQ(engine::EventSystem::current()->horizontalAxis, "Mouse ScrollWheel");
  EXPECT_EQ(engine::EventSystem::current()->selected(), engine::GameObject::Find("H0"));
}

TEST_F(ReaderTest, KeyIOfTheSecondReaderOpensTheBagWithoutHoldingThePlayer) {
  LoadReader("InputInventoryVarrel");
  auto* reader = engine::GameObject::Find("Reader")->GetComponent<InputInventoryVarrel>();
  Press("I");
  EXPECT_TRUE(reader->inventoryOn);
  EXPECT_FALSE(Player()->locked);
  EXPECT_EQ(engine::EventSystem::current()->selected(), engine::GameObject::Find("G0"));
  Press("I");
  EXPECT_FALSE(reader->inventoryOn);
  // Its button does hold the player.
  reader->InventoryOpenClose();
  EXPECT_TRUE(reader->inventoryOn);
  EXPECT_TRUE(Player()->locked);
}

}  // namespace
}  // namespace murk::testing
