/*
 * Prepares a small scene with one chest and one player on top of the bag fixture. SetUp writes the
 * pickup template after the base has written the item files, and a test then calls LoadRoom before
 * it uses anything else. LoadRoom collects the scene's objects in one list and passes it to Load,
 * which adds the bag and runs a frame. Only then are the chest and player pointers looked up; they
 * are null before that, and the scene owns what they point at.
 */
#pragma once
// A room for the chest, pickup and save tests: a bag, a chest with its own slot widgets, a floor
// and a player who carries the bag; dropped stacks become pickups from a small template.
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "inventory/chest.h"
#include "inventory/pick_up.h"
#include "tests/inventory/bag_fixture.h"

namespace murk::testing {

// Makes a new stack on each call, so a test can tell two stacks apart by pointer. The default
// durability of 1 serves items that do not wear.
inline InventoryPlus::Stack Put(const InventoryPlus::ItemRef& item, int n, float d = 1) {
  return std::make_shared<InventoryPlus::ItemSlot>(item, n, d);
}

class ChestFixture : public BagFixture {
 protected:
  void SetUp() override {
    BagFixture::SetUp();
    Write("templates/drop.json", R"({"name": "Drop", "components": [
      {"type": "BoxCollider", "isTrigger": true},
      {"type": "InventoryPlus.PickUp", "bagSprite": "sack",
       "itemSprite": {"object": {"$path": "Pic"}, "component": "SpriteRenderer"}}],
      "children": [{"name": "Pic", "components": [{"type": "SpriteRenderer"}]}]})");
  }

  // A bag of `bagSlots` grid slots, a chest whose widgets are reserved per `chestSlots`, a floor and a
  // player standing at (3, 1, 0) who carries the bag.
  void LoadRoom(int bagSlots, const std::vector<std::string>& chestSlots, Json more = Json::array()) {
    Json extra = Json::array();
    for (const Json& o : more) extra.push_back(o);
    Json refs = Json::array();
    // The order of chestSlots is the chest's storage order: {"", "Tool"} gives a free C0 as slot 0
    // and C1, reserved for tools, as slot 1. An empty list gives a chest without slots.
    for (size_t i = 0; i < chestSlots.size(); ++i) {
      std::string n = "C" + std::to_string(i);
      extra.push_back(SlotJson(n, chestSlots[i]));
      refs.push_back(n);
    }
    extra.push_back({{"name", "Home"}, {"children", Json::array({{{"name", "ChestPanel"}, {"active", false}}})}});
    extra.push_back({{"name", "Chest"},
                     {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}},
                                                 {{"type", "InventoryPlus.Chest"}, {"chestUISlots", refs},
                                                  {"chest", "Home/ChestPanel"}, {"parentUI", "Home"}}})}});
    // One unit thick and centred at y -0.5, so its top lies at y 0, the height at which a dropped
    // stack is expected.
    extra.push_back({{"name", "Floor"}, {"position", {0, -0.5, 0}},
                     {"components", Json::array({{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}})}});
    extra.push_back({{"name", "Player"}, {"tag", "Player"}, {"position", {3, 1, 0}},
                     {"components", Json::array({{{"type", "BoxCollider"}, {"size", {0.6, 1.8, 0.6}}},
                                                 {{"type", "InventoryPlus.PlayerController"}, {"inventory", "Bag"}}})}});
    Load(std::vector<std::string>(static_cast<size_t>(bagSlots)), 0,
         {{"instanciatePickuppableOnDrop", true}, {"pickupTemplate", "templates/drop.json"}, {"player", "Player"}}, extra);
    chest_ = engine::GameObject::Find("Chest")->GetComponent<InventoryPlus::Chest>();
    player_ = engine::GameObject::Find("Player")->GetComponent<engine::Collider>();
  }
  InventoryPlus::Chest& TheChest() { return *chest_; }
  engine::Collider* PlayerBody() { return player_; }
  std::vector<int> ChestCounts() const {
    std::vector<int> out;
    for (const auto& s : chest_->GetSlots()) out.push_back(s ? s->itemNum : 0);
    return out;
  }
  // Leaves out pickups that have been served, as these can stay in the scene until the next frame.
  static std::vector<InventoryPlus::PickUp*> Pickups() {
    std::vector<InventoryPlus::PickUp*> out;
    for (auto* p : engine::FindObjectsOfType<InventoryPlus::PickUp>())
      if (!p->Spent()) out.push_back(p);
    return out;
  }
  static void Frame() { engine::World::Get().Frame(0.02f); }

 private:
  InventoryPlus::Chest* chest_ = nullptr;
  engine::Collider* player_ = nullptr;
};

}  // namespace murk::testing
