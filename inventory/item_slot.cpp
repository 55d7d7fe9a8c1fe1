/*
 * Builds a stack with its durability fitted to its item definition.
 */
#include "inventory/item_slot.h"

#include "engine/scene/reflection_codecs.h"
#include <algorithm>

MURK_DEFINE_TYPE(InventoryPlus::ItemSlot)

namespace InventoryPlus {

// The cap reads itemType because item has already been moved from; without a definition nothing is
// capped.
ItemSlot::ItemSlot(ItemRef item, int32_t count, float durability)
    : itemType(std::move(item)), itemNum(count),
      itemRawDurability(itemType ? std::min(durability, static_cast<float>(itemType->maxDurability)) : durability) {}

}  // namespace InventoryPlus
