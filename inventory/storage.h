#pragma once
// Slot widgets and their stacks side by side: entry i of slots is what widget i shows. The bag
// inventory and chests are storages, so a swap can move stacks between the two.
#include <vector>

#include "engine/scene/game_object.h"
#include "inventory/item_slot.h"

namespace InventoryPlus {

class UISlot;

class Storage : public engine::Component {
  MURK_COMPONENT_NAMED(Storage, engine::Component, "InventoryPlus.Storage")
 public:
  MURK_FIELD(std::vector<engine::Ref<UISlot>>, UISlots);
  MURK_FIELD(std::vector<Stack>, slots);

  // Index of the widget in UISlots, or -1.
  int GetItemIndex(const UISlot* widget) const;
  // The stack at index, or null (also for an index out of range).
  Stack GetItemSlot(int index) const;
  void SetItemSlot(int index, Stack stack);
  std::vector<Stack>& GetSlots() { return slots; }
  const std::vector<Stack>& GetSlots() const { return slots; }
};

}  // namespace InventoryPlus

#include "inventory/ui_slot.h"
