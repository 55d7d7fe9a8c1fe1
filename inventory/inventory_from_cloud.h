#pragma once
// Another way to stock the bag when a level begins: the units waiting in the shop's cloud counters
// are added, and the counters are left as they are (GivingItem spends them instead).
#include <cstdint>
#include <vector>

#include "engine/scene/game_object.h"
#include "inventory/item_slot.h"

namespace InventoryPlus {

class Inventory;

class InventoryFromCloud : public engine::Component {
  MURK_COMPONENT_NAMED(InventoryFromCloud, engine::Component, "InventoryPlus.InventoryFromCloud")
 public:
  MURK_FIELD(std::vector<ItemSlot>, almondItem);
  MURK_FIELD(std::vector<ItemSlot>, batteryItem);
  MURK_FIELD(std::vector<ItemSlot>, antennaItem);
  MURK_FIELD(std::vector<ItemSlot>, bananaItem);
  MURK_FIELD(std::vector<ItemSlot>, radarItem);
  MURK_FIELD(std::vector<ItemSlot>, mothItem);
  MURK_FIELD(engine::Ref<Inventory>, inventory);
  MURK_FIELD(int32_t, almondQuantity) = 0;
  MURK_FIELD(int32_t, batteryQuantity) = 0;
  MURK_FIELD(int32_t, antennaQuantity) = 0;
  MURK_FIELD(int32_t, bananaQuantity) = 0;
  MURK_FIELD(int32_t, radarQuantity) = 0;
  MURK_FIELD(int32_t, mothQuantity) = 0;

  void AddToInventory();
  MURK_OP(AddToInventory)
  void AddItemsToInventory(const std::vector<ItemSlot>& stacks, int quantity);

  void Start() override;
};

}  // namespace InventoryPlus

#include "inventory/inventory.h"
