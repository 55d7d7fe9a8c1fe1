#pragma once
// The bag inventory: a grid of slots and a hotbar holding stacks, with stacking, durability,
// category-reserved slots, the two-step swap (also with a chest), sorting, dropping and using.
// Storage order is the grid first, then the hotbar; sorting and save files rely on it.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "inventory/storage.h"

class NewItemUse;

namespace InventoryPlus {

class Inventory : public Storage {
  MURK_COMPONENT_NAMED(Inventory, Storage, "InventoryPlus.Inventory")
 public:
  MURK_FIELD(std::vector<ItemSlot>, inventoryItems);
  MURK_FIELD(std::vector<engine::Ref<UISlot>>, inventoryUISlots);
  MURK_FIELD(bool, hasHotbar) = false;
  MURK_FIELD(std::vector<engine::Ref<UISlot>>, hotbarUISlots);
  MURK_FIELD(bool, displayNotificationOnNewItems) = false;
  MURK_FIELD(bool, showDurabilityValues) = false;
  MURK_FIELD(bool, fillReservedFirst) = false;
  MURK_FIELD(bool, enableMouseDrag) = true;
  MURK_FIELD(engine::Ref<engine::Animator>, anim);
  MURK_FIELD(bool, instanciatePickuppableOnDrop) = false;
  MURK_FIELD(engine::TemplateRef, pickupTemplate);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::AudioSource>, itemsAudio);
  MURK_FIELD(engine::Ref<engine::AudioSource>, sortAudio);
  MURK_FIELD(engine::Ref<engine::AudioSource>, swapAudio);
  MURK_FIELD(bool, enableDebug) = false;
  MURK_FIELD(bool, inChestRange) = false;
  MURK_FIELD(std::vector<Stack>, dropList);
  MURK_FIELD(engine::Ref<UISlot>, swapUISlot);
  MURK_FIELD(bool, wasLoaded) = false;
  MURK_FIELD(engine::Ref<NewItemUse>, useItem);
  // The panel's object, shown exactly while the bag is open (the animator only eases it).
  MURK_FIELD(engine::Ref<engine::GameObject>, inventoryPanel);

  void AddInventory(const ItemRef& item, int count, float durability, bool forceDisableNotification);
  void AddStackable(const ItemRef& item, int count, bool forceDisableNotification);
  void AddNotStackable(const ItemRef& item, int count, float durability, bool forceDisableNotification);
  void RemoveInventory(const ItemRef& item, int count);
  void RemoveStackable(const ItemRef& item, int count);
  void RemoveNotStackable(const ItemRef& item, int count);
  void RemoveCategory(const std::string& category);
  MURK_OP(RemoveCategory)
  void RemoveID(const std::string& itemId);
  MURK_OP(RemoveID)
  void ClearInventory();
  MURK_OP(ClearInventory)

  void UseItem(UISlot* widget);
  void DropItem(UISlot* widget);
  void EquipItem(UISlot* widget);
  void SwapItem(UISlot* widget);
  void ClearSwap();
  MURK_OP(ClearSwap)
  void ForceEndSwap();
  MURK_OP(ForceEndSwap)
  void Sort();
  MURK_OP(Sort)

  void ShowInventory(bool show);
  MURK_OP(ShowInventory)
  void DropExtra();
  MURK_OP(DropExtra)
  void SelectFirstInventorySlot();
  MURK_OP(SelectFirstInventorySlot)
  void SelectFirstHotbarSlot();
  MURK_OP(SelectFirstHotbarSlot)
  void LoadInventory(const std::vector<Stack>& stacks);
  void InChestRange(bool flag) { inChestRange = flag; }
  MURK_OP(InChestRange)
  Stack GetInventorySlot(const UISlot* widget) const;
  const std::vector<Stack>& GetInventoryContent() const { return slots; }
  void PlayItemsAudio(const engine::AudioClipRef& clip);

  void AssignInventorySlots();
  MURK_OP(AssignInventorySlots)
  void AssignHotbarSlots();
  MURK_OP(AssignHotbarSlots)
  void AddStartingInventory();
  MURK_OP(AddStartingInventory)

  // Units of the item across all slots; the input layer and tests ask.
  int CountOf(const ItemRef& item) const;
  // The operations the input layer calls by name on the selected slot's object.
  void UseSlotObject(engine::GameObject* slot) { UseItem(SlotOf(slot)); }
  MURK_OP(UseSlotObject)
  void SwapSlotObject(engine::GameObject* slot) { SwapItem(SlotOf(slot)); }
  MURK_OP(SwapSlotObject)

  void Awake() override;
  void Start() override;

 private:
  static UISlot* SlotOf(engine::GameObject* go);
  bool NewItemFlag(bool forceDisableNotification) const {
    return displayNotificationOnNewItems && !forceDisableNotification;
  }
  UISlot* Widget(size_t i) const { return i < UISlots.size() ? UISlots[i].Get() : nullptr; }
  void Refresh(size_t i, bool mark);
  void Empty(size_t i);
  void RegisterSlots();
  void Register(const std::vector<engine::Ref<UISlot>>& widgets);
  void LogAdd(const Item& item, int count, int placed);
  void PlaceDropList();
  static engine::Vec3 FeetOf(const engine::GameObject& who);
  void Debug(const std::string& line) const;
  void Play(const engine::Ref<engine::AudioSource>& source) const;
};

}  // namespace InventoryPlus

// Complete for the references above.
#include "inventory/new_item_use.h"
