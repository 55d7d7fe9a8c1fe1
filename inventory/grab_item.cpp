/*
 * Puts items into the scene's bag in two ways. GrabItem hands over its stacks when picked up,
 * reports its name to the save system and destroys its object. GivingItem works once, in Start: it
 * reads three cloud counters, clears and saves them, then adds that many units of the matching
 * items.
 */
#include "inventory/grab_item.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"
#include "inventory/save_system.h"

MURK_REGISTER(InventoryPlus::GrabItem)
MURK_REGISTER(InventoryPlus::GivingItem)

namespace InventoryPlus {

void GrabItem::Start() { inventory = engine::FindObjectOfType<Inventory>(); }

void GrabItem::PickItemUp() {
  // The bag found in Start may be missing or gone by now, so a second search is made before giving
  // up.
  Inventory* bag = inventory.Get();
  if (!bag) bag = engine::FindObjectOfType<Inventory>();
  // Without a bag the items stay where they lie rather than vanish.
  if (!bag) {
    engine::Log::Warning("{}: no bag inventory in the scene to take the items", gameObject()->name);
    return;
  }
  for (const ItemSlot& s : inventoryItems) {
    engine::Log::Message("Add to inventory call");
    bag->AddInventory(s.itemType, s.itemNum, s.itemRawDurability, false);
  }
  // Reported by name while the object still exists; in a scene without a SaveSystem the pickup
  // goes ahead unreported.
  if (SaveSystem* saves = engine::FindObjectOfType<SaveSystem>()) saves->NoteTaken(gameObject()->name);
  engine::Destroy(gameObject());
}

void GivingItem::Start() {
  inventory = engine::FindObjectOfType<Inventory>();
  Inventory* bag = inventory.Get();
  int almond = engine::CloudSaveStore::Get("Almond");
  int battery = engine::CloudSaveStore::Get("Battery");
  int radar = engine::CloudSaveStore::Get("Radar");
  engine::Log::Message("Retrieved from cloud - Almond Water: {}, Battery: {}, Radar: {}", almond, battery, radar);
  // A counter is only zeroed when its items can be handed over; otherwise the purchase waits.
  struct Transfer { const char* counter; const ItemRef& item; int amount; };
  // The amounts are copied here, so clearing the counters below does not lose them. The item
  // members refer to this component's own fields and are used only within Start.
  const Transfer transfers[] = {{"Almond", almondWaterItem, almond}, {"Battery", batteryItem, battery},
                                {"Radar", radarItem, radar}};
  if (!bag) engine::Log::Error("GivingItem: no bag inventory in the scene; the shop counters are left as they are");
  bool changed = false;
  for (const Transfer& t : transfers) {
    // Each counter is judged on its own: with Almond at 3, Battery at 2 and no batteryItem set,
    // Almond goes to 0 and Battery stays 2.
    if (bag && t.item) {
      engine::CloudSaveStore::Set(t.counter, 0);
      changed = true;
    }
  }
  if (changed) {
    engine::CloudSaveStore::Save();
    engine::Log::Message("Cloud values reset to zero and saved.");
  }
  if (!bag) return;
  for (const Transfer& t : transfers) {
    if (!t.item) {
      engine::Log::Error("GivingItem: the item reference for the {} counter is not set", t.counter);
      continue;
    }
    engine::Log::Message("Adding {} of {} to inventory.", t.amount, t.item->itemName);
    // Units go in one by one, each as its own call with durability 100; an amount of zero or less
    // adds nothing.
    for (int n = 1; n <= t.amount; ++n) {
      bag->AddInventory(t.item, 1, 100, false);
      engine::Log::Message("Added 1 {} to inventory. Total added so far: {}", t.item->itemName, n);
    }
    engine::Log::Message("Completed adding {} {} to inventory.", t.amount, t.item->itemName);
  }
}

}  // namespace InventoryPlus
