/*
 * Turns button presses into calls on the bag and keeps track of the selected slot. FollowSelection
 * updates two references that the caller owns, SlotOf turns such a reference into a slot, and
 * InventoryActions applies the pressed buttons to that slot. Nothing is remembered here between
 * frames.
 */
#include "inventory/inventory_keys.h"

#include "engine/input/input.h"
#include "inventory/inventory.h"
#include "inventory/ui_details.h"

namespace InventoryPlus {

// Any state other than 1 and 2 is treated like 0 and needs the inventory open.
bool ActionAllowed(int state, bool inventoryOn) { return state == 2 || (state == 1 ? !inventoryOn : inventoryOn); }

void InventoryActions(Inventory* bag, UISlot* slot, UIDetails* details, bool inventoryOn, const ActionStates& s) {
  if (!bag) return;
  auto refresh = [&] {
    if (details && inventoryOn && slot) details->UpdateDetails(slot, false);
  };
  auto act = [&](const char* button, int state, void (Inventory::*action)(UISlot*)) {
    if (!engine::Input::GetButtonDown(button) || !slot || !ActionAllowed(state, inventoryOn)) return;
    (bag->*action)(slot);
    refresh();
  };
  act(kUseButton, s.use, &Inventory::UseItem);
  act(kDropButton, s.drop, &Inventory::DropItem);
  // Sort takes no slot, so it cannot go through act, yet it still requires one to be selected.
  if (engine::Input::GetButtonDown(kSortButton) && slot && ActionAllowed(s.sort, inventoryOn)) {
    bag->Sort();
    refresh();
  }
  act(kEquipButton, s.equip, &Inventory::EquipItem);
  act(kSwapButton, s.swap, &Inventory::SwapItem);
  // Calling off a swap skips both the slot check and ActionAllowed, so it also works while the
  // inventory is closed.
  if (engine::Input::GetButtonDown(kCancelButton)) {
    bag->ClearSwap();
    refresh();
  }
}

bool FollowSelection(engine::EventSystem* es, engine::Ref<engine::GameObject>& current, engine::Ref<engine::GameObject>& last) {
  if (!es) return false;
  // A slot always stays selected: tapping empty space brings the last one back.
  if (engine::GameObject* now = es->selected()) current = now;
  else if (engine::GameObject* keep = current.Get(); keep && !es->alreadySelecting()) es->SetSelectedGameObject(keep);
  if (current.Get() == last.Get()) return false;
  last = current;
  return true;
}

UISlot* SlotOf(const engine::Ref<engine::GameObject>& selected) {
  engine::GameObject* go = selected.Get();
  return go ? go->GetComponent<UISlot>() : nullptr;
}

}  // namespace InventoryPlus
