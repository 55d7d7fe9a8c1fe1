#pragma once
// What the bag's two input readers share: the action buttons of the input map (keys U, Q, M, E, N
// and Escape, and the controller's buttons bound to the same names), when each may run, and a slot
// that always stays selected with the details panel following it.
#include "engine/scene/game_object.h"
#include "engine/ui/event_system.h"

namespace InventoryPlus {

class Inventory;
class UISlot;
class UIDetails;

// The input map's buttons for the bag's actions.
inline constexpr const char* kUseButton = "InventoryUse";
inline constexpr const char* kDropButton = "InventoryDrop";
inline constexpr const char* kSortButton = "InventorySort";
inline constexpr const char* kEquipButton = "InventoryEquip";
inline constexpr const char* kSwapButton = "InventorySwap";
inline constexpr const char* kCancelButton = "InventoryCancel";

// The readers' ActionState values: Inventory 0 (only while open), HUD 1 (only while closed), Both 2.
struct ActionStates {
  int use, drop, sort, swap, equip;
};
bool ActionAllowed(int state, bool inventoryOn);

// One frame of the action buttons on the selected slot (slot may be null: only the call-off works).
void InventoryActions(Inventory* bag, UISlot* slot, UIDetails* details, bool inventoryOn, const ActionStates& states);

// Keeps a slot selected: the event system's choice becomes current; with none, current is chosen
// again. True when the selection differs from last frame's (last is then updated).
bool FollowSelection(engine::EventSystem* es, engine::Ref<engine::GameObject>& current,
                     engine::Ref<engine::GameObject>& last);

UISlot* SlotOf(const engine::Ref<engine::GameObject>& selected);

}  // namespace InventoryPlus
