/*
 * Turns a drag on a bag widget into two SwapItem calls, one when the drag begins and one for the
 * widget found under the release point. The image made in between exists only to be moved by
 * OnDrag and is reached through dragInstance. A drag released elsewhere, or stopped through
 * ForceEndMouseDrag, clears the pending swap, resets the widget's swap state and removes the
 * image.
 */
#include "inventory/mouse_drag.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"

MURK_REGISTER(InventoryPlus::MouseDrag)

namespace InventoryPlus {

void MouseDrag::SetInventory(::InventoryPlus::UISlot* widget, ::InventoryPlus::Inventory* owner) {
  UISlot = widget;
  inventory = owner;
}

void MouseDrag::OnBeginDrag(engine::PointerEventData& e) {
  ::InventoryPlus::UISlot* w = UISlot.Get();
  Inventory* inv = inventory.Get();
  if (!w || !inv) return;
  // Runs before the shown check: a widget that is not shown still makes this call but gets no
  // image.
  inv->SwapItem(w);
  if (!w->GetIsShown()) return;
  // An image left from an unfinished drag would be out of reach once dragInstance is overwritten.
  DestroyDragImage();
  engine::GameObject* img = engine::GameObject::Create("Drag Image: " + gameObject()->name);
  img->transform().SetParent(&inv->transform(), false);
  img->transform().SetLocalScale({1, 1, 1});
  auto* rect = img->AddComponent<engine::UIRect>();
  // A 100 by 50 widget gets an 80 by 40 image.
  if (engine::UIRect* own = GetComponent<engine::UIRect>(); own && rect) rect->sizeDelta = own->sizeDelta * 0.8f;
  auto* image = img->AddComponent<engine::Image>();
  if (image) {
    if (engine::Image* icon = w->itemImg.Get()) image->sprite = icon->sprite;
    image->raycastTarget = false;  // the widget under the pointer must stay findable
  }
  dragInstance = img;
  if (rect) rect->SetScreenPosition(e.position);
}

void MouseDrag::OnDrag(engine::PointerEventData& e) {
  if (engine::GameObject* img = dragInstance.Get())
    if (auto* rect = img->GetComponent<engine::UIRect>()) rect->SetScreenPosition(e.position);
}

void MouseDrag::OnEndDrag(engine::PointerEventData& e) {
  Inventory* inv = inventory.Get();
  engine::GameObject* under = e.pointerCurrentRaycast.gameObject.Get();
  ::InventoryPlus::UISlot* target = under ? under->GetComponentInParent<::InventoryPlus::UISlot>() : nullptr;
  engine::EventSystem* es = engine::EventSystem::current();
  if (target && inv) {
    inv->SwapItem(target);
    DestroyDragImage();
    if (es) es->SetSelectedGameObject(target->gameObject());
    return;
  }
  // Reached when the release hit no widget; without this the pending swap would outlive the drag.
  if (inv) inv->ClearSwap();
  if (::InventoryPlus::UISlot* w = UISlot.Get()) w->SetSwapState(false);
  DestroyDragImage();
  if (es) es->SetSelectedGameObject(under);
}

void MouseDrag::ForceEndMouseDrag() {
  if (Inventory* inv = inventory.Get()) inv->ClearSwap();
  if (::InventoryPlus::UISlot* w = UISlot.Get()) w->SetSwapState(false);
  DestroyDragImage();
}

void MouseDrag::DestroyDragImage() {
  if (engine::GameObject* img = dragInstance.Get()) engine::Destroy(img);
  // Destroy acts at the end of the frame, so the reference is dropped now and a late OnDrag finds
  // nothing to move.
  dragInstance.Reset();
}

}  // namespace InventoryPlus
