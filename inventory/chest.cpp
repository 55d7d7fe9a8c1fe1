/*
 * Fills a fixed row of slots from a list of stacks and lends the chest's panel to the bag of the
 * player in its trigger. UISlots and slots run in parallel, so one index means the same slot in
 * both. Slots must be set up before items are added, an order that Start and Restore both keep.
 * OnTriggerEnter stores the bag in openWith_, and Close or OnDestroy uses it to undo the opening.
 */
#include "inventory/chest.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/base/log.h"
#include "inventory/inventory_helpers.h"

MURK_REGISTER(InventoryPlus::Chest)

namespace InventoryPlus {

void Chest::Start() {
  col = GetComponent<engine::Collider>();
  SetupChestSlots();
  AddChestItems();
}

void Chest::SetupChestSlots() {
  UISlots.clear();
  slots.clear();
  for (const auto& ref : chestUISlots) {
    UISlots.push_back(ref);
    // A missing widget still gets its slot, which keeps the two lists aligned; such a slot can
    // hold a stack without showing it.
    slots.emplace_back();
    if (UISlot* w = ref.Get()) w->SetupUISlot(this);
  }
  setUp_ = true;
}

void Chest::AddChestItems() {
  for (const ItemSlot& s : chestItems) AddToChest(s.itemType, s.itemNum, s.itemRawDurability);
}

void Chest::Refresh(size_t i) {
  // An index past the end, a missing widget or an empty slot draws nothing, so callers need not
  // check the widget first.
  UISlot* w = i < UISlots.size() ? UISlots[i].Get() : nullptr;
  if (w && slots[i]) w->UpdateUI(*slots[i], showDurabilityValues, false);
}

void Chest::LogAdd(const Item& item, int count, int placed) const {
  if (!enableDebug) return;
  const std::string& name = gameObject()->name;
  if (placed >= count) engine::Log::Message("Added {} {} to {}", count, item.itemName, name);
  else if (placed <= 0) engine::Log::Message("Nothing was added, {} is at full capacity", name);
  else engine::Log::Message("Added {} {} to {} until chest capacity was reached", placed, item.itemName, name);
}

void Chest::AddToChest(const ItemRef& item, int count, float durability) {
  if (count <= 0 || !item) return;
  if (item->isStackable) AddStackable(item, count);
  else AddNotStackable(item, count, durability);
}

void Chest::AddStackable(const ItemRef& item, int count) {
  if (count <= 0 || !item) return;
  // A stack size of zero or less counts as 1; otherwise the loop would place empty stacks and
  // never reduce the remainder.
  const int size = std::max(1, item->stackSize);
  int remaining = count;
  for (size_t i = 0; i < slots.size() && remaining > 0; ++i) {
    UISlot* w = UISlots[i].Get();
    // An occupied slot is passed over even if it holds the same item. A slot without a widget
    // takes any item.
    if (slots[i] || (w && !w->Accepts(*item))) continue;
    // With 25 units and a stack size of 10, three free slots get 10, 10 and 5; with two free slots
    // 20 are placed and 5 remain.
    int n = std::min(remaining, size);
    slots[i] = std::make_shared<ItemSlot>(item, n, 1.f);
    Refresh(i);
    remaining -= n;
  }
  LogAdd(*item, count, count - remaining);
}

void Chest::AddNotStackable(const ItemRef& item, int count, float durability) {
  if (count <= 0 || !item) return;
  int remaining = count;
  for (size_t i = 0; i < slots.size() && remaining > 0; ++i) {
    if (slots[i]) continue;
    // Each unit takes a slot of its own and carries the given durability, so three units need
    // three free slots.
    slots[i] = std::make_shared<ItemSlot>(item, 1, durability);
    Refresh(i);
    --remaining;
  }
  LogAdd(*item, count, count - remaining);
}

void Chest::Restore(const std::vector<ItemSlot>& items) {
  chestItems = items;
  // Before Start it is enough to replace chestItems, because Start fills the slots from it. Later
  // the slots are rebuilt, which drops their former stacks.
  if (!setUp_) return;
  SetupChestSlots();
  AddChestItems();
}

std::vector<ItemSlot> Chest::Content() const {
  // Before it starts the chest holds what it was given.
  if (!setUp_) return chestItems;
  // Slot positions are not kept: stacks in slots 0 and 3 go back into 0 and 1 on Restore if those
  // slots accept them.
  std::vector<ItemSlot> out;
  for (const Stack& s : slots)
    if (s && s->itemType) out.push_back(*s);
  return out;
}

void Chest::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(playerTag)) return;
  Inventory* bag = PlayerController::InventoryOf(other->gameObject());
  if (!bag) {
    engine::Log::Error("Can't update Inventory because player has no Inventory reference");
    return;
  }
  // The panel sits in the bag's panel, so it shows exactly while the bag is open.
  engine::GameObject* host = bag->inventoryPanel.Get() ? bag->inventoryPanel.Get() : bag->gameObject();
  if (engine::GameObject* panel = chest.Get()) {
    panel->transform().SetParent(&host->transform(), false);
    panel->SetActive(true);
  }
  openWith_ = bag;
  bag->InChestRange(true);
  // Taken from the bag before the loop below, because Refresh passes this flag to every widget it
  // draws.
  showDurabilityValues = bag->showDurabilityValues;
  for (size_t i = 0; i < UISlots.size(); ++i) {
    UISlot* w = UISlots[i].Get();
    if (!w) continue;
    if (bag->enableMouseDrag) w->SetupMouseDrag(bag);
    if (slots[i]) Refresh(i);
  }
}

void Chest::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(playerTag)) return;
  Close();
}

void Chest::Close() {
  // The bag may be null here; the panel is still sent home and hidden, and only the calls on the
  // bag are skipped.
  Inventory* bag = openWith_.Get();
  if (engine::GameObject* panel = chest.Get()) {
    if (bag) bag->ForceEndSwap();  // a swap pending on one of this chest's slots ends with its panel
    if (engine::GameObject* home = parentUI.Get()) panel->transform().SetParent(&home->transform(), false);
    panel->SetActive(false);
  }
  if (bag) bag->InChestRange(false);
  openWith_.Reset();
}

// A chest removed while open (a restore, the end of its scene) takes its panel out of the bag.
void Chest::OnDestroy() {
  Inventory* bag = openWith_.Get();
  if (!bag) return;
  bag->ForceEndSwap();
  bag->InChestRange(false);
  // A panel still under the chest's own transform is left alone; one hanging elsewhere would
  // outlive the chest, so it is destroyed here.
  if (engine::GameObject* panel = chest.Get(); panel && !panel->transform().IsChildOf(&transform())) engine::Destroy(panel);
  openWith_.Reset();
}

}  // namespace InventoryPlus
