#pragma once
// Items lying in a level as one usable object: using it hands its stacks to the bag and removes it.
// Also the form dropped and overflowing items take in the world.
#include <vector>

#include "engine/scene/game_object.h"
#include "inventory/inventory.h"

namespace InventoryPlus {

class GrabItem : public engine::Component {
  MURK_COMPONENT_NAMED(GrabItem, engine::Component, "InventoryPlus.GrabItem")
 public:
  MURK_FIELD(std::vector<ItemSlot>, inventoryItems);
  MURK_FIELD(engine::Ref<Inventory>, inventory);

  void PickItemUp();
  MURK_OP(PickItemUp)

  void Start() override;
};

// Moves the shop's counters into the bag once, when a level begins.
class GivingItem : public engine::Component {
  MURK_COMPONENT_NAMED(GivingItem, engine::Component, "InventoryPlus.GivingItem")
 public:
  MURK_FIELD(engine::Ref<Inventory>, inventory);
  MURK_FIELD(ItemRef, almondWaterItem);
  MURK_FIELD(ItemRef, batteryItem);
  MURK_FIELD(ItemRef, radarItem);

  void Start() override;
};

}  // namespace InventoryPlus
