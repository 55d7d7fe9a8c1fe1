#pragma once
// One slot widget of the bag inventory or a chest: the empty or filled look, icon (worn down with
// durability), count, durability bar, rarity mark, new-item mark and swap highlight.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "inventory/item_slot.h"

namespace InventoryPlus {

class Storage;
class Inventory;
class MouseDrag;

class UISlot : public engine::Component, public engine::ISelectHandler {
  MURK_COMPONENT_NAMED(UISlot, engine::Component, "InventoryPlus.UISlot")
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, slotEmpty);
  MURK_FIELD(engine::Ref<engine::GameObject>, slotFilled);
  MURK_FIELD(engine::Ref<engine::Image>, itemImg);
  MURK_FIELD(engine::Ref<engine::Text>, itemNum);
  MURK_FIELD(engine::Ref<engine::Image>, itemDurabilityFill);
  MURK_FIELD(engine::Ref<engine::Text>, itemDurabilityValue);
  MURK_FIELD(engine::Ref<engine::GameObject>, itemDurabilityObj);
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, rarityObjs);
  MURK_FIELD(bool, enableNotification) = true;
  MURK_FIELD(engine::Ref<engine::GameObject>, itemNotificationObj);
  MURK_FIELD(bool, restrictedToCategory) = false;
  MURK_FIELD(std::string, categoryName);
  MURK_FIELD(engine::Ref<engine::Animator>, slotAnim);
  MURK_FIELD(bool, isShown) = false;
  MURK_FIELD(engine::Ref<Storage>, slotOwner);
  MURK_FIELD(engine::Ref<MouseDrag>, mouseDrag);

  void SetupUISlot(Storage* owner);
  void SetupMouseDrag(Inventory* inventory);
  void OnSelect() override;
  void ShowUI(bool filled);
  void UpdateUI(const ItemSlot& stack, bool showDurabilityValues, bool markAsNew);
  void UpdateImage(const ItemSlot& stack);
  void UpdateNum(const ItemSlot& stack);
  void UpdateRarity(const ItemSlot& stack);
  void UpdateDurability(const ItemSlot& stack, bool showValues);
  void SetDurabilityVisibility(const ItemSlot& stack, bool showValues);
  void SetSwapState(bool on);
  MURK_OP(SetSwapState)
  void ForceEndMouseDrag();
  MURK_OP(ForceEndMouseDrag)
  bool GetIsShown() const { return isShown; }
  MURK_OP(GetIsShown)
  Storage* GetSlotOwner() const { return slotOwner.Get(); }

  // Whether the widget takes this item: unrestricted, or restricted to its category.
  bool Accepts(const Item& item) const { return !restrictedToCategory || categoryName == item.itemCategory; }

 private:
  bool highlighted_ = false;
  engine::Color baseColor_;
};

// Durability for the widgets: the shortest decimal form, then "/" and the whole maximum.
std::string DurabilityText(float durability, int maxDurability);

}  // namespace InventoryPlus

// Complete for the references above.
#include "inventory/storage.h"
#include "inventory/mouse_drag.h"
