/*
 * Reads six saved quantities and adds that many units of the matching items to the bag, through
 * the bag's own add rules.
 */
#include "inventory/inventory_from_cloud.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/base/log.h"
#include "engine/store/cloud_save_store.h"

MURK_REGISTER(InventoryPlus::InventoryFromCloud)

namespace InventoryPlus {

void InventoryFromCloud::Start() {
  almondQuantity = engine::CloudSaveStore::Get("Almond");
  batteryQuantity = engine::CloudSaveStore::Get("Battery");
  antennaQuantity = engine::CloudSaveStore::Get("Antenna");
  bananaQuantity = engine::CloudSaveStore::Get("Banana");
  radarQuantity = engine::CloudSaveStore::Get("Radar");
  mothQuantity = engine::CloudSaveStore::Get("Moth");
  AddToInventory();
}

void InventoryFromCloud::AddToInventory() {
  AddItemsToInventory(almondItem, almondQuantity);
  AddItemsToInventory(batteryItem, batteryQuantity);
  AddItemsToInventory(antennaItem, antennaQuantity);
  AddItemsToInventory(bananaItem, bananaQuantity);
  AddItemsToInventory(radarItem, radarQuantity);
  AddItemsToInventory(mothItem, mothQuantity);
}

// Each entry is added with the full quantity and its own itemNum is not used: quantity 3 with two
// entries adds 3 of each. The bag's slots must be registered before this runs, as a bag without
// slots sends the units to its drop list.
void InventoryFromCloud::AddItemsToInventory(const std::vector<ItemSlot>& stacks, int quantity) {
  Inventory* bag = inventory.Require("InventoryFromCloud.inventory");
  if (!bag) return;
  for (const ItemSlot& s : stacks) {
    engine::Log::Message("Add to inventory call");
    bag->AddInventory(s.itemType, quantity, s.itemRawDurability, false);
  }
}

}  // namespace InventoryPlus
