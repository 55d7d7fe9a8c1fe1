/*
 * Drives the bag from the event system's selection and the keyboard. Each frame it follows the
 * selection first, then the toggle key, then the action buttons, so an action sees the slot and
 * the open state of that same frame. The inventoryOn flag is shared by the key and by
 * InventoryOpenClose.
 */
#include "inventory/input_inventory_varrel.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/input/input.h"
#include "inventory/inventory.h"
#include "inventory/inventory_keys.h"

MURK_REGISTER(InputInventoryVarrel)

void InputInventoryVarrel::Awake() {
  eventSystem = GetComponent<engine::EventSystem>();
  if (!eventSystem) eventSystem = engine::EventSystem::current();
  // Starts on the closed-bag axis, which matches inventoryOn being false by default.
  if (engine::EventSystem* es = eventSystem.Get()) es->horizontalAxis = InventoryOffHorizontalInput;
}

// The bag registers its slots as it begins: only then is there a slot to select.
void InputInventoryVarrel::Start() {
  if (InventoryPlus::Inventory* bag = inventory.Require("InputInventoryVarrel.inventory")) {
    bag->SelectFirstHotbarSlot();
    bag->ClearSwap();
  }
}

void InputInventoryVarrel::Update() {
  UpdateSelection();
  ToggleInventory();
  InventoryActions();
}

void InputInventoryVarrel::UpdateSelection() {
  // The event system may not have existed at Awake, so the search is repeated for as long as the
  // reference is empty.
  if (!eventSystem) eventSystem = engine::EventSystem::current();
  // FollowSelection gets both references to work on; when it returns false, the sound and the
  // details are skipped.
  if (!InventoryPlus::FollowSelection(eventSystem.Get(), currentSelectedObj, lastSelected_)) return;
  if (playAudioOnSelection)
    if (engine::AudioSource* s = selectionAudio.Get()) s->Play();
  if (InventoryPlus::UIDetails* d = details.Get(); d && inventoryOn) d->UpdateDetails(InventoryPlus::SlotOf(currentSelectedObj), true);
}

void InputInventoryVarrel::InventoryActions() {
  // The action states travel as plain ints in the order use, drop, sort, swap, equip; a changed
  // order would still compile but bind them to the wrong actions.
  InventoryPlus::InventoryActions(inventory.Get(), InventoryPlus::SlotOf(currentSelectedObj), details.Get(), inventoryOn,
                                  {static_cast<int>(performUse), static_cast<int>(performDrop), static_cast<int>(performSort),
                                   static_cast<int>(performSwap), static_cast<int>(performEquip)});
}

void InputInventoryVarrel::ToggleInventory() {
  if (!engine::Input::GetKeyDown("I")) return;
  inventoryOn = !inventoryOn;
  if (InventoryPlus::Inventory* bag = inventory.Get()) {
    bag->ShowInventory(inventoryOn);
    // Runs on opening as well as closing, so no half-done swap carries over from one state to the
    // other.
    bag->ForceEndSwap();
  }
  SetNavigation();
}

void InputInventoryVarrel::SetNavigation() {
  if (!eventSystem) eventSystem = engine::EventSystem::current();
  if (engine::EventSystem* es = eventSystem.Get())
    es->horizontalAxis = inventoryOn ? InventoryOnHorizontalInput : InventoryOffHorizontalInput;
  InventoryPlus::Inventory* bag = inventory.Get();
  if (!bag) return;
  // The selection moves along with the axis: to the first inventory slot when open, back to the
  // hotbar when closed.
  if (inventoryOn) bag->SelectFirstInventorySlot();
  else bag->SelectFirstHotbarSlot();
}

void InputInventoryVarrel::InventoryOpenClose() {
  inventoryOn = !inventoryOn;
  // The lock copies the new state, so a second call frees the player again.
  if (PlayerController* p = player.Get()) p->locked = inventoryOn;
  if (InventoryPlus::Inventory* bag = inventory.Get()) {
    bag->ShowInventory(inventoryOn);
    bag->ForceEndSwap();
  }
}
