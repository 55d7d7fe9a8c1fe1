/*
 * Looks up and replaces stacks by widget position; the -1 that GetItemIndex gives for a null or
 * foreign widget can go straight into the other two, which then return null or change nothing.
 */
#include "inventory/storage.h"

#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(InventoryPlus::Storage)

namespace InventoryPlus {

int Storage::GetItemIndex(const UISlot* widget) const {
  if (!widget) return -1;
  for (size_t i = 0; i < UISlots.size(); ++i)
    if (UISlots[i].Get() == widget) return static_cast<int>(i);
  return -1;
}

Stack Storage::GetItemSlot(int index) const {
  if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
  return slots[static_cast<size_t>(index)];
}

void Storage::SetItemSlot(int index, Stack stack) {
  if (index < 0 || index >= static_cast<int>(slots.size())) return;
  slots[static_cast<size_t>(index)] = std::move(stack);
}

}  // namespace InventoryPlus
