#pragma once
// A bag inventory in a bare scene: a grid of slot widgets (some may be reserved for a category), a
// hotbar, and three kinds of item: apples (stack of 5, "Food"), torches (durable, 100, use costs
// 10, three worn icons, "Tool") and stones (neither stackable nor durable).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "inventory/inventory.h"
#include "inventory/item.h"
#include "tests/engine/scene/content_fixture.h"

namespace murk::testing {

using Json = nlohmann::json;

class BagFixture : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    InventoryPlus::ItemCatalogue::Clear();
    engine::Time::Reset();
    Write("items/apple.json", R"({"itemName": "Apple", "itemID": "test.apple", "itemCategory": "Food",
      "isStackable": true, "stackSize": 5, "itemSprite": "apple", "itemRarity": 1})");
    Write("items/torch.json", R"({"itemName": "Torch", "itemID": "test.torch", "itemCategory": "Tool",
      "isDurable": true, "maxDurability": 100, "usageCost": 10, "hasDamagedSprites": true,
      "itemSprite": "torch", "damagedSprites": ["torch_0", "torch_1", "torch_2"]})");
    Write("items/stone.json", R"({"itemName": "Stone", "itemID": "test.stone", "itemCategory": "Junk"})");
  }
  void TearDown() override {
    InventoryPlus::ItemCatalogue::Clear();
    ContentFixture::TearDown();
  }

  static InventoryPlus::ItemRef Def(const std::string& name) { return InventoryPlus::ItemCatalogue::Load(name); }

  // A widget with the looks and texts a slot needs; category non-empty makes it a reserved slot.
  static Json SlotJson(const std::string& name, const std::string& category = "") {
    Json slot = {{"type", "InventoryPlus.UISlot"}, {"slotEmpty", name + "/Empty"}, {"slotFilled", name + "/Filled"},
                 {"itemImg", name + "/Filled/Icon"}, {"itemNum", name + "/Filled/Count"},
                 {"itemDurabilityObj", name + "/Filled/Wear"}, {"itemDurabilityFill", name + "/Filled/Wear/Fill"},
                 {"itemDurabilityValue", name + "/Filled/Wear/Value"}, {"itemNotificationObj", name + "/New"}};
    if (!category.empty()) {
      slot["restrictedToCategory"] = true;
      slot["categoryName"] = category;
    }
    return {{"name", name},
            {"components", Json::array({{{"type", "Image"}}, slot})},
            {"children", Json::array({{{"name", "Empty"}},
                                      {{"name", "New"}},
                                      {{"name", "Filled"},
                                       {"children", Json::array({{{"name", "Icon"}, {"components", Json::array({{{"type", "Image"}}})}},
                                                                 {{"name", "Count"}, {"components", Json::array({{{"type", "Text"}}})}},
                                                                 {{"name", "Wear"},
                                                                  {"children", Json::array({{{"name", "Fill"}, {"components", Json::array({{{"type", "Image"}}})}},
                                                                                            {{"name", "Value"}, {"components", Json::array({{{"type", "Text"}}})}}})}}})}}})}};
  }

  // grid: one entry per grid slot, the category it is reserved for or "" for none.
  // extra: more objects for the scene (chests, pickups, a player).
  void Load(const std::vector<std::string>& grid, int hotbar, Json bagFields = Json::object(),
            Json extra = Json::array()) {
    Json objects = extra;
    Json gridRefs = Json::array(), hotbarRefs = Json::array();
    for (size_t i = 0; i < grid.size(); ++i) {
      std::string n = "G" + std::to_string(i);
      objects.push_back(SlotJson(n, grid[i]));
      gridRefs.push_back(n);
    }
    for (int i = 0; i < hotbar; ++i) {
      std::string n = "H" + std::to_string(i);
      objects.push_back(SlotJson(n));
      hotbarRefs.push_back(n);
    }
    Json bag = {{"type", "InventoryPlus.Inventory"}, {"inventoryUISlots", gridRefs}, {"hasHotbar", hotbar > 0},
                {"hotbarUISlots", hotbarRefs}, {"enableDebug", true}};
    bag.update(bagFields);
    objects.push_back({{"name", "Bag"}, {"components", Json::array({bag})}});
    Write("scenes/Bag Test.json", Json{{"scene", "Bag Test"}, {"objects", objects}}.dump());
    ASSERT_TRUE(engine::SceneManager::LoadScene("Bag Test"));
    engine::World::Get().Frame(0.02f);
    bag_ = engine::GameObject::Find("Bag")->GetComponent<InventoryPlus::Inventory>();
    ASSERT_NE(bag_, nullptr);
  }

  InventoryPlus::Inventory& Bag() { return *bag_; }
  // After the scene was loaded again: the new bag.
  void FindBag() { bag_ = engine::GameObject::Find("Bag")->GetComponent<InventoryPlus::Inventory>(); }
  // An object by its path from a root ("G0/Filled/Count").
  static engine::GameObject* At(const std::string& path) {
    size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
  }
  InventoryPlus::UISlot* Widget(const std::string& name) {
    return engine::GameObject::Find(name)->GetComponent<InventoryPlus::UISlot>();
  }
  // Units per slot in storage order, 0 for empty.
  std::vector<int> Counts() const {
    std::vector<int> out;
    for (const auto& s : bag_->GetSlots()) out.push_back(s ? s->itemNum : 0);
    return out;
  }
  // Item file names per slot, "" for empty.
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& s : bag_->GetSlots()) out.push_back(s && s->itemType ? s->itemType->assetName : "");
    return out;
  }
  int DropUnits() const {
    int n = 0;
    for (const auto& s : bag_->dropList) n += s->itemNum;
    return n;
  }

 private:
  InventoryPlus::Inventory* bag_ = nullptr;
};

}  // namespace murk::testing
