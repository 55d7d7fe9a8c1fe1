/*
 * Draws one slot widget from the stack it is given, without keeping that stack. SetupUISlot ties
 * the widget to its storage and starts it empty; UpdateUI then switches to the filled look and
 * refreshes icon, count, rarity and durability in turn, while ShowUI(false) brings the empty look
 * back. Both leave the swap highlight off. Child objects and texts that are not assigned are
 * skipped, so a widget may lack some of them.
 */
#include "inventory/ui_slot.h"

#include "engine/scene/reflection_codecs.h"

#include <sstream>

#include "inventory/inventory.h"
#include "inventory/mouse_drag.h"

MURK_REGISTER(InventoryPlus::UISlot)

namespace InventoryPlus {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* go = obj.Get()) go->SetActive(on);
}
constexpr engine::Color kSwapTint{1.0f, 0.78f, 0.3f, 1};
}  // namespace

std::string DurabilityText(float durability, int maxDurability) {
  // 37.5 of 100 gives "37.5/100", and a whole 40 gives "40/100".
  std::ostringstream out;
  out << durability << "/" << maxDurability;  // the default stream form is the shortest general one
  return out.str();
}

void UISlot::SetupUISlot(Storage* owner) {
  slotOwner = owner;
  SetShown(itemNotificationObj, false);
  ShowUI(false);
}

void UISlot::SetupMouseDrag(Inventory* inventory) {
  // One drag handler per object: a second setup returns here and leaves the first handler with its
  // inventory.
  if (gameObject()->GetComponent<MouseDrag>()) return;
  MouseDrag* drag = gameObject()->AddComponent<MouseDrag>();
  if (!drag) return;
  drag->SetInventory(this, inventory);
  mouseDrag = drag;
}

void UISlot::OnSelect() { SetShown(itemNotificationObj, false); }

void UISlot::ShowUI(bool filled) {
  SetShown(slotFilled, filled);
  SetShown(slotEmpty, !filled);
  isShown = filled;
  SetSwapState(false);
}

void UISlot::UpdateUI(const ItemSlot& stack, bool showDurabilityValues, bool markAsNew) {
  ShowUI(true);
  UpdateImage(stack);
  UpdateNum(stack);
  UpdateRarity(stack);
  UpdateDurability(stack, showDurabilityValues);
  // With notifications off the mark is left alone, not hidden.
  if (enableNotification) SetShown(itemNotificationObj, markAsNew);
  SetSwapState(false);
}

void UISlot::UpdateImage(const ItemSlot& stack) {
  engine::Image* img = itemImg.Get();
  if (!img || !stack.itemType) return;
  img->sprite = WornSprite(*stack.itemType, stack.itemRawDurability);
}

void UISlot::UpdateNum(const ItemSlot& stack) {
  engine::Text* t = itemNum.Get();
  if (!t) return;
  // An item that cannot stack gets a blank text instead of its count.
  t->text = stack.itemType && stack.itemType->isStackable ? std::to_string(stack.itemNum) : std::string();
}

void UISlot::UpdateRarity(const ItemSlot& stack) {
  int rarity = stack.itemType ? stack.itemType->itemRarity : -1;
  for (size_t i = 0; i < rarityObjs.size(); ++i) SetShown(rarityObjs[i], static_cast<int>(i) == rarity);
}

void UISlot::UpdateDurability(const ItemSlot& stack, bool showValues) {
  const Item* item = stack.itemType.get();
  // A maximum of 0 is shown as not durable rather than divided by.
  if (!item || !item->isDurable || item->maxDurability <= 0) {
    SetShown(itemDurabilityObj, false);
    if (engine::Text* t = itemDurabilityValue.Get()) t->text.clear();
    return;
  }
  SetShown(itemDurabilityObj, true);
  if (engine::Image* fill = itemDurabilityFill.Get()) {
    // The bar shrinks along x to the share left: 25 of 100 gives a scale of 0.25.
    float x = stack.itemRawDurability / static_cast<float>(item->maxDurability);
    fill->transform().SetLocalScale({x, 1, 1});
  }
  SetDurabilityVisibility(stack, showValues);
}

void UISlot::SetDurabilityVisibility(const ItemSlot& stack, bool showValues) {
  engine::Text* t = itemDurabilityValue.Get();
  if (!t) return;
  t->gameObject()->SetActive(showValues);
  if (showValues && stack.itemType) t->text = DurabilityText(stack.itemRawDurability, stack.itemType->maxDurability);
}

void UISlot::SetSwapState(bool on) {
  // With an animator, highlighted_ and the background colour stay untouched.
  if (engine::Animator* a = slotAnim.Get()) {
    a->SetBool("isSwapping", on);
    return;
  }
  // Without an animator the slot's own background shows the highlight (its colour, since the
  // button's tint belongs to the selection). Every refresh switches it off: skip the lookup then.
  if (on == highlighted_) return;
  engine::Image* bg = GetComponent<engine::Image>();
  if (!bg) return;
  // The colour is saved only on the step from off to on; saved again while lit, it would hold the
  // tint and the slot could not return to its own look.
  if (on && !highlighted_) baseColor_ = bg->color;
  if (on || highlighted_) bg->color = on ? kSwapTint : baseColor_;
  highlighted_ = on;
}

void UISlot::ForceEndMouseDrag() {
  if (MouseDrag* d = mouseDrag.Get()) d->ForceEndMouseDrag();
}

}  // namespace InventoryPlus
