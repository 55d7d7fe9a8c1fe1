/*
 * Exchanges stacks with the inventory of the tagged object that enters the trigger. OnTriggerEnter
 * finds that inventory and UpdateInventory does the exchange, then retires the pickup unless
 * destroyWhenCalled is off. ManageDrop fills a pickup from dropped stacks and sets
 * hasExitedTrigger, which decides whether the next entry counts.
 */
#include "inventory/pick_up.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "inventory/inventory_helpers.h"

MURK_REGISTER(InventoryPlus::PickUp)

namespace InventoryPlus {

void PickUp::Start() {
  col = GetComponent<engine::Collider>();
  SetPicture(addToInventory);
}

bool PickUp::IsSameType(const std::vector<ItemSlot>& stacks) {
  // An empty list counts as one type: the loop body never runs, so front() is not reached.
  for (const ItemSlot& s : stacks)
    if (s.itemType != stacks.front().itemType) return false;
  return true;
}

void PickUp::SetPicture(const std::vector<ItemSlot>& stacks) {
  engine::SpriteRenderer* picture = itemSprite.Get();
  if (!picture || stacks.empty()) return;
  const ItemSlot& first = stacks.front();
  // One stack shows a sprite chosen by its durability, several of one type the plain item sprite,
  // and a mix the bag.
  if (stacks.size() == 1) {
    if (first.itemType) picture->sprite = WornSprite(*first.itemType, first.itemRawDurability);
  } else if (IsSameType(stacks) && first.itemType) {
    picture->sprite = first.itemType->itemSprite;
  } else {
    picture->sprite = bagSprite;
  }
}

void PickUp::ManageDrop(const std::vector<Stack>& stacks, bool triggerExit) {
  std::vector<ItemSlot> given;
  for (const Stack& s : stacks)
    if (s) given.emplace_back(s->itemType, s->itemNum, s->itemRawDurability);
  SetPicture(given);
  addToInventory.insert(addToInventory.end(), given.begin(), given.end());
  // False makes OnTriggerEnter ignore the player until OnTriggerExit has run, so a drop is not
  // taken back on the spot.
  hasExitedTrigger = triggerExit;
}

void PickUp::OnTriggerEnter(engine::Collider* other) {
  if (spent_ || !other || !other->gameObject()->CompareTag(playerTag) || !hasExitedTrigger) return;
  inventory = PlayerController::InventoryOf(other->gameObject());
  UpdateInventory();
}

void PickUp::OnTriggerExit(engine::Collider* other) {
  if (other && other->gameObject()->CompareTag(playerTag)) hasExitedTrigger = true;
}

void PickUp::UpdateInventory() {
  if (!inventory) {
    engine::Log::Error("Can't update Inventory because player has no Inventory reference");
    return;
  }
  // Removal runs first so that it cannot eat into the units this pickup is about to give.
  RemoveInventory();
  AddInventory();
  if (destroyWhenCalled) {
    // A despawn animation keeps the object around for a while; the flag stops another entry from
    // giving the stacks again.
    spent_ = true;
    // Whatever plays the despawn removes the object; without an animation it goes at once.
    if (engine::Animator* a = anim.Get()) {
      a->SetTrigger("Despawn");
      if (engine::Collider* c = col.Get()) c->SetEnabled(false);
    } else {
      engine::Destroy(gameObject());
    }
    SetEnabled(false);
  }
  if (playAudioOnEvent)
    if (engine::AudioSource* s = eventAudio.Get()) s->Play();
}

void PickUp::RemoveInventory() {
  Inventory* bag = inventory.Get();
  if (!bag) return;
  for (const ItemSlot& s : removeFromInventory) bag->RemoveInventory(s.itemType, s.itemNum);
}

void PickUp::AddInventory() {
  Inventory* bag = inventory.Get();
  if (!bag || addToInventory.empty()) return;
  for (const ItemSlot& s : addToInventory) bag->AddInventory(s.itemType, s.itemNum, s.itemRawDurability, false);
  // Called once, after the last stack has been offered.
  bag->DropExtra();
}

}  // namespace InventoryPlus
