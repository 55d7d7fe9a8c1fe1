#include "inventory/item_slot.h"

#include <algorithm>

namespace InventoryPlus {

ItemSlot::ItemSlot(ItemRef item, int32_t count, float durability)
    : itemType(std::move(item)), itemNum(count),
      itemRawDurability(itemType ? std::min(durability, static_cast<float>(itemType->maxDurability)) : durability) {}

}  // namespace InventoryPlus
