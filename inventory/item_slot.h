#pragma once
// A stack: so many units of one item definition, with what is left of its durability. Slots hold
// stacks by pointer, so a stack moved between slots (equip, swap) stays the same stack.
#include <cstdint>
#include <memory>

#include "engine/scene/reflection_codecs.h"
#include "inventory/item.h"

namespace InventoryPlus {

class ItemSlot {
  MURK_RECORD(ItemSlot)
 public:
  MURK_FIELD(ItemRef, itemType);
  MURK_FIELD(int32_t, itemNum) = 0;
  MURK_FIELD(float, itemRawDurability) = 0;

  ItemSlot() = default;
  // The durability is capped at the definition's maximum.
  ItemSlot(ItemRef item, int32_t count, float durability);

  const ItemRef& GetItemType() const { return itemType; }
  int32_t GetItemNum() const { return itemNum; }
  void AddItemNum(int32_t n) { itemNum += n; }
  float GetItemDurability() const { return itemRawDurability; }
  void SetItemDurability(float d) { itemRawDurability = d; }
};

using Stack = std::shared_ptr<ItemSlot>;

}  // namespace InventoryPlus

namespace engine {
// An empty slot is null in scene data.
template <> struct Codec<InventoryPlus::Stack> {
  static std::string Kind() { return "stack or null"; }
  static bool Read(const Json& j, InventoryPlus::Stack& v, ReadContext* ctx, std::string& err) {
    if (j.is_null()) { v.reset(); return true; }
    auto s = std::make_shared<InventoryPlus::ItemSlot>();
    if (!Codec<InventoryPlus::ItemSlot>::Read(j, *s, ctx, err)) return false;
    v = std::move(s);
    return true;
  }
  static Json Write(const InventoryPlus::Stack& v, WriteContext* ctx) {
    return v ? Codec<InventoryPlus::ItemSlot>::Write(*v, ctx) : Json();
  }
};
}  // namespace engine
