#pragma once
// Dragging a slot widget onto another swaps their contents: the press makes it the pending swap
// slot and the release on another widget completes the swap. While dragging, a copy of the icon
// follows the pointer.
#include "engine/scene/game_object.h"
#include "engine/ui/pointer_events.h"

namespace InventoryPlus {

class UISlot;
class Inventory;

class MouseDrag : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
  MURK_COMPONENT_NAMED(MouseDrag, engine::Component, "InventoryPlus.MouseDrag")
 public:
  MURK_FIELD(engine::Ref<::InventoryPlus::UISlot>, UISlot);
  MURK_FIELD(engine::Ref<::InventoryPlus::Inventory>, inventory);
  MURK_FIELD(engine::Ref<engine::GameObject>, dragInstance);

  void SetInventory(::InventoryPlus::UISlot* widget, ::InventoryPlus::Inventory* owner);
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void ForceEndMouseDrag();
  MURK_OP(ForceEndMouseDrag)

 private:
  void DestroyDragImage();
};

}  // namespace InventoryPlus

#include "inventory/inventory.h"
