#pragma once
// A chest: a storage with its own slot widgets. While the player stands in its trigger volume, its
// panel joins the bag's panel, so stacks swap between the two by the bag's two-step swap or a drag.
// Unlike the bag it never tops up a stack and has no drop list: units that find no room are lost.
#include <string>
#include <vector>

#include "engine/physics/collider_components.h"
#include "engine/scene/game_object.h"
#include "inventory/storage.h"

namespace InventoryPlus {

class Inventory;

class Chest : public Storage {
  MURK_COMPONENT_NAMED(Chest, Storage, "InventoryPlus.Chest")
 public:
  MURK_FIELD(std::vector<ItemSlot>, chestItems);
  MURK_FIELD(std::vector<engine::Ref<UISlot>>, chestUISlots);
  MURK_FIELD(engine::Ref<engine::GameObject>, chest);
  MURK_FIELD(engine::Ref<engine::GameObject>, parentUI);
  MURK_FIELD(std::string, playerTag) = "Player";
  MURK_FIELD(bool, enableDebug) = true;
  MURK_FIELD(engine::Ref<Inventory>, inventory);
  MURK_FIELD(engine::Ref<engine::Collider>, col);
  MURK_FIELD(bool, showDurabilityValues) = false;

  void SetupChestSlots();
  MURK_OP(SetupChestSlots)
  void AddChestItems();
  MURK_OP(AddChestItems)
  void AddToChest(const ItemRef& item, int count, float durability);
  void AddNotStackable(const ItemRef& item, int count, float durability);
  void AddStackable(const ItemRef& item, int count);

  // Takes saved content in place of what it holds (before it starts, or again after).
  void Restore(const std::vector<ItemSlot>& items);
  // The stacks it holds, empty slots left out (what the save file keeps).
  std::vector<ItemSlot> Content() const;
  // The bag the chest's panel has joined, while the player stands at it.
  Inventory* OpenWith() const { return openWith_.Get(); }

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDestroy() override;

 private:
  void Refresh(size_t i);
  void LogAdd(const Item& item, int count, int placed) const;
  void Close();
  bool setUp_ = false;
  engine::Ref<Inventory> openWith_;
};

}  // namespace InventoryPlus

#include "inventory/inventory.h"
