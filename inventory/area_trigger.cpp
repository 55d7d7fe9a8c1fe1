/*
 * Stores the bag of the player who enters, then raises the event whose listeners, the underscore
 * methods, change that stored bag.
 */
#include "inventory/area_trigger.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/base/log.h"
#include "inventory/inventory_helpers.h"

MURK_REGISTER(InventoryPlus::AreaTrigger)

namespace InventoryPlus {

void AreaTrigger::Start() { col = GetComponent<engine::Collider>(); }

void AreaTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(playerTag)) return;
  // This must come before UpdateInventory, since the listeners take no bag and read this field. A
  // player without a bag sets it to null, which ends in the error below.
  inventory = PlayerController::InventoryOf(other->gameObject());
  UpdateInventory();
}

void AreaTrigger::UpdateInventory() {
  if (!inventory) {
    engine::Log::Error("Can't update Inventory because player has no Inventory reference");
    return;
  }
  inventoryUpdates.Invoke();
  // The sound follows the operations and is skipped when there was no bag to update.
  if (playAudioOnEvent)
    if (engine::AudioSource* s = eventAudio.Get()) s->Play();
}

void AreaTrigger::_RemoveCategory(const std::string& category) {
  if (Inventory* bag = inventory.Get()) bag->RemoveCategory(category);
}
void AreaTrigger::_RemoveID(const std::string& itemId) {
  if (Inventory* bag = inventory.Get()) bag->RemoveID(itemId);
}
void AreaTrigger::_ClearInventory() {
  if (Inventory* bag = inventory.Get()) bag->ClearInventory();
}
void AreaTrigger::_Sort() {
  if (Inventory* bag = inventory.Get()) bag->Sort();
}

}  // namespace InventoryPlus
