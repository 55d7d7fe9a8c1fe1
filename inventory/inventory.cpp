/*
 * Keeps the bag's stacks in slots and their widgets in UISlots, two vectors matched by index.
 * Start or LoadInventory must register the widgets first, since adding finds free places through
 * them. Adding sends what does not fit to dropList, which PlaceDropList later turns into one
 * pickup in the world. Stacks are shared pointers, so equipping or swapping moves the pointer and
 * not the contents. Refresh and Empty keep a widget in step with its slot.
 */
#include "inventory/inventory.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/scene/world.h"
#include "inventory/grab_item.h"
#include "inventory/new_item_use.h"
#include "inventory/pick_up.h"
#include "engine/physics/physics.h"

MURK_REGISTER(InventoryPlus::Inventory)

namespace InventoryPlus {

void Inventory::Awake() { useItem = GetComponent<NewItemUse>(); }

void Inventory::Start() {
  // LoadInventory sets wasLoaded after registering the slots itself. Running on would register
  // them a second time and add the starting items to the loaded ones.
  if (wasLoaded) return;
  RegisterSlots();
  AddStartingInventory();
}

void Inventory::Debug(const std::string& line) const {
  if (enableDebug) engine::Log::Message("{}", line);
}

void Inventory::Play(const engine::Ref<engine::AudioSource>& source) const {
  if (engine::AudioSource* s = source.Get()) s->Play();
}

UISlot* Inventory::SlotOf(engine::GameObject* go) { return go ? go->GetComponent<UISlot>() : nullptr; }

void Inventory::Refresh(size_t i, bool mark) {
  if (UISlot* w = Widget(i); w && slots[i]) w->UpdateUI(*slots[i], showDurabilityValues, mark);
}

void Inventory::Empty(size_t i) {
  slots[i].reset();
  if (UISlot* w = Widget(i)) w->ShowUI(false);
}

void Inventory::RegisterSlots() {
  // The grid must come first: Sort takes the first inventoryUISlots.size() entries as the grid and
  // what follows as the hotbar.
  AssignInventorySlots();
  if (hasHotbar) AssignHotbarSlots();
}

void Inventory::Register(const std::vector<engine::Ref<UISlot>>& widgets) {
  for (const auto& ref : widgets) {
    // Both vectors grow even for a widget that does not resolve, so index i means the same place
    // in each and later slots do not shift. Adding leaves such a slot empty, because the
    // empty-slot passes skip a null widget.
    UISlots.push_back(ref);
    slots.emplace_back();
    UISlot* w = ref.Get();
    if (!w) continue;
    if (enableMouseDrag) w->SetupMouseDrag(this);
    w->SetupUISlot(this);
  }
}

void Inventory::AssignInventorySlots() { Register(inventoryUISlots); }

void Inventory::AssignHotbarSlots() { Register(hotbarUISlots); }

void Inventory::AddStartingInventory() {
  for (const ItemSlot& s : inventoryItems) AddInventory(s.itemType, s.itemNum, s.itemRawDurability, false);
}

// ---- adding ------------------------------------------------------------------------------------

void Inventory::AddInventory(const ItemRef& item, int count, float durability, bool forceDisableNotification) {
  if (count <= 0 || !item) return;
  if (item->isStackable) AddStackable(item, count, forceDisableNotification);
  else AddNotStackable(item, count, durability, forceDisableNotification);
}

void Inventory::LogAdd(const Item& item, int count, int placed) {
  if (!enableDebug) return;  // sorting re-adds every stack: no lines built for nothing
  std::string name = gameObject()->name;
  if (placed >= count) Debug(engine::Format("Added {} {} to {}", count, item.itemName, name));
  else if (placed <= 0) Debug(engine::Format("Nothing was added, {} is at full capacity", name));
  else Debug(engine::Format("Added {} {} to {} until inventory capacity was reached", placed, item.itemName, name));
}

// Places units in up to three passes: matching stacks, reserved empty slots if fillReservedFirst
// is set, then unrestricted empty slots. With stackSize 10, stacks of 7 and 9 and 6 units to add,
// the stacks take 3 and 1 and the last 2 open a new stack. What finds no place goes to dropList as
// a single entry, even above stackSize.
void Inventory::AddStackable(const ItemRef& item, int count, bool forceDisableNotification) {
  if (count <= 0 || !item) return;
  const bool mark = NewItemFlag(forceDisableNotification);
  const int size = std::max(1, item->stackSize);
  int remaining = count;
  auto finish = [&] {
    if (remaining > 0) dropList.push_back(std::make_shared<ItemSlot>(item, remaining, 1.f));
    LogAdd(*item, count, count - remaining);
  };
  // Top up stacks of the same definition.
  for (size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i] || slots[i]->itemType != item) continue;
    int room = size - slots[i]->itemNum;
    // A stack may hold more than size: 12 against 10 gives -2, and without this the loop would
    // take 2 units out and add them to remaining.
    if (room < 0) room = 0;
    if (remaining < room) {
      slots[i]->AddItemNum(remaining);
      Refresh(i, mark);
      remaining = 0;
      return finish();
    }
    slots[i]->AddItemNum(room);
    Refresh(i, mark);
    remaining -= room;
  }
  if (remaining <= 0) return finish();
  // Empty slots reserved for the item's category.
  if (fillReservedFirst) {
    for (size_t i = 0; i < slots.size(); ++i) {
      UISlot* w = Widget(i);
      if (slots[i] || !w || !w->restrictedToCategory || w->categoryName != item->itemCategory) continue;
      int n = remaining > size ? size : remaining;
      slots[i] = std::make_shared<ItemSlot>(item, n, 1.f);
      Refresh(i, false);
      remaining -= n;
      if (remaining <= 0) return finish();
    }
    if (remaining <= 0) return finish();
  }
  // Any empty unrestricted slot.
  for (size_t i = 0; i < slots.size(); ++i) {
    UISlot* w = Widget(i);
    if (slots[i] || !w || w->restrictedToCategory) continue;
    int n = remaining > size ? size : remaining;
    slots[i] = std::make_shared<ItemSlot>(item, n, 1.f);
    Refresh(i, mark);
    remaining -= n;
    if (remaining <= 0) return finish();
  }
  finish();
}

void Inventory::AddNotStackable(const ItemRef& item, int count, float durability, bool forceDisableNotification) {
  if (count <= 0 || !item) return;
  const bool mark = NewItemFlag(forceDisableNotification);
  int remaining = count;
  // One scan serves both passes: true takes only slots reserved for this item's category, false
  // only unrestricted ones. A slot reserved for another category is thus never used. Every unit
  // needs its own slot, so 3 units with 2 free slots leave 1 for dropList.
  auto place = [&](bool reserved) {
    for (size_t i = 0; i < slots.size() && remaining > 0; ++i) {
      UISlot* w = Widget(i);
      if (slots[i] || !w) continue;
      if (reserved ? !(w->restrictedToCategory && w->categoryName == item->itemCategory) : w->restrictedToCategory)
        continue;
      slots[i] = std::make_shared<ItemSlot>(item, 1, durability);
      Refresh(i, mark);
      --remaining;
    }
  };
  if (fillReservedFirst) place(true);
  if (remaining > 0) place(false);
  if (remaining > 0) dropList.push_back(std::make_shared<ItemSlot>(item, remaining, durability));
  LogAdd(*item, count, count - remaining);
}

int Inventory::CountOf(const ItemRef& item) const {
  int n = 0;
  for (const Stack& s : slots)
    if (s && s->itemType == item) n += s->itemNum;
  return n;
}

// ---- removing ----------------------------------------------------------------------------------

void Inventory::RemoveInventory(const ItemRef& item, int count) {
  if (!item || count <= 0) return;
  if (item->isStackable) RemoveStackable(item, count);
  else RemoveNotStackable(item, count);
}

// Takes units from the last slot backwards, so the hotbar gives before the grid. Removing 5 from
// stacks of 4 and 3, in that order, empties the 3 and leaves 2 of the 4. If the bag holds fewer
// than count, it removes what there is and does not fail.
void Inventory::RemoveStackable(const ItemRef& item, int count) {
  if (!item || count <= 0) return;
  int remaining = count;
  for (size_t k = slots.size(); k-- > 0 && remaining > 0;) {
    if (!slots[k] || slots[k]->itemType != item) continue;
    if (slots[k]->itemNum > remaining) {
      slots[k]->AddItemNum(-remaining);
      Refresh(k, displayNotificationOnNewItems);
      remaining = 0;
    } else {
      remaining -= slots[k]->itemNum;
      Empty(k);
    }
  }
  int removed = count - remaining;
  if (!enableDebug) return;
  if (remaining <= 0) Debug(engine::Format("Removed {} {} from {}", count, item->itemName, gameObject()->name));
  else if (removed <= 0) Debug("Nothing was removed, there is no such item");
  else Debug(engine::Format("Removed {} {} until the inventory run out of that item", removed, item->itemName));
}

void Inventory::RemoveNotStackable(const ItemRef& item, int count) {
  if (!item || count <= 0) return;
  int remaining = count;
  for (size_t k = slots.size(); k-- > 0 && remaining > 0;) {
    if (!slots[k] || slots[k]->itemType != item) continue;
    // A filled slot counts as one unit here, whatever its itemNum.
    Empty(k);
    --remaining;
  }
  int removed = count - remaining;
  if (!enableDebug) return;
  if (remaining <= 0) Debug(engine::Format("Removed {} {} from {}", count, item->itemName, gameObject()->name));
  else if (removed <= 0) Debug("Nothing was removed, there is no such item");
  else Debug(engine::Format("Removed {} {} until the inventory run out of that item", removed, item->itemName));
}

void Inventory::RemoveCategory(const std::string& category) {
  int n = 0;
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] && slots[i]->itemType && slots[i]->itemType->itemCategory == category) Empty(i), ++n;
  Debug(engine::Format("Removed {} from the inventory", n));
}

void Inventory::RemoveID(const std::string& itemId) {
  int n = 0;
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i] && slots[i]->itemType && slots[i]->itemType->itemID == itemId) Empty(i), ++n;
  Debug(engine::Format("Removed {} from the inventory", n));
}

void Inventory::ClearInventory() {
  for (size_t i = 0; i < slots.size(); ++i) Empty(i);
  Debug("Cleared inventory");
}

// ---- acting on a slot --------------------------------------------------------------------------

Stack Inventory::GetInventorySlot(const UISlot* widget) const { return GetItemSlot(GetItemIndex(widget)); }

void Inventory::PlayItemsAudio(const engine::AudioClipRef& clip) {
  engine::AudioSource* s = itemsAudio.Get();
  if (!s || clip.empty()) return;
  s->clip = clip;
  s->Play();
}

// Spends one use, then plays the sound and passes the itemID to NewItemUse. A stackable loses one
// unit; a durable loses usageCost, so durability 10 with cost 4 goes to 6, then 2, and the third
// use empties the slot because 2 - 4 is not above 0. A remainder of exactly 0 empties it too.
// Items that are neither stackable nor durable are turned away before anything changes.
void Inventory::UseItem(UISlot* widget) {
  Stack stack = GetInventorySlot(widget);
  if (!stack || !stack->itemType) {
    Debug("Not selecting an item, can't perform the Use action");
    return;
  }
  const size_t i = static_cast<size_t>(GetItemIndex(widget));
  ItemRef item = stack->itemType;  // the slot may be emptied below
  if (item->isStackable) {
    if (stack->itemNum > 1) {
      stack->AddItemNum(-1);
      Refresh(i, false);
    } else {
      Empty(i);
    }
  } else if (!item->isDurable) {
    Debug("Can't use an item with no durability");
    return;
  } else if (stack->itemRawDurability - static_cast<float>(item->usageCost) > 0) {
    stack->SetItemDurability(stack->itemRawDurability - static_cast<float>(item->usageCost));
    Refresh(i, false);
  } else {
    Empty(i);
  }
  if (itemsAudio && !item->useAudio.empty()) PlayItemsAudio(item->useAudio);
  Debug("Used " + item->itemName);
  if (NewItemUse* use = useItem.Get()) use->UseItem(item->itemID);
  else engine::Log::Warning("{}: no NewItemUse beside the inventory, {} had no effect", gameObject()->name, item->itemName);
}

// The local stack keeps the item alive after Empty, for the sound and the log. Nothing appears in
// the world yet: the stack waits in dropList for the next ShowInventory or DropExtra. With
// instanciatePickuppableOnDrop off it is not queued, and the bag lets go of it for good.
void Inventory::DropItem(UISlot* widget) {
  Stack stack = GetInventorySlot(widget);
  if (!stack || !stack->itemType) {
    Debug("Not selecting an item, can't perform the Drop action");
    return;
  }
  if (instanciatePickuppableOnDrop) dropList.push_back(stack);
  Empty(static_cast<size_t>(GetItemIndex(widget)));
  if (itemsAudio && !stack->itemType->dropAudio.empty()) PlayItemsAudio(stack->itemType->dropAudio);
  Debug("Dropped " + stack->itemType->itemName);
}

// Moves the whole stack to the first empty slot reserved for its category. It never exchanges with
// a filled one; if none is free, the stack stays where it was.
void Inventory::EquipItem(UISlot* widget) {
  Stack stack = GetInventorySlot(widget);
  if (stack && stack->itemType) {
    for (size_t i = 0; i < slots.size(); ++i) {
      UISlot* w = Widget(i);
      if (slots[i] || !w || !w->restrictedToCategory || w->categoryName != stack->itemType->itemCategory) continue;
      slots[i] = stack;
      Refresh(i, displayNotificationOnNewItems);
      Empty(static_cast<size_t>(GetItemIndex(widget)));
      if (itemsAudio && !stack->itemType->equipAudio.empty()) PlayItemsAudio(stack->itemType->equipAudio);
      Debug("Equipped selected slot");
      return;
    }
  }
  Debug("Could not equip selected slot");
}

// ---- swapping ----------------------------------------------------------------------------------

namespace {
// Shows a widget from what its own storage holds now.
void ShowFromOwner(UISlot* w, bool showValues) {
  // The widget may belong to a chest, so its own storage is asked and not this bag.
  Storage* owner = w->GetSlotOwner();
  Stack s = owner ? owner->GetItemSlot(owner->GetItemIndex(w)) : nullptr;
  if (s && s->itemType) w->UpdateUI(*s, showValues, false);
  else w->ShowUI(false);
}
}  // namespace

// The first call marks a slot as pending, a second on the same slot cancels, and one on another
// slot tries the exchange. Either side may be empty, which makes it a move.
void Inventory::SwapItem(UISlot* widget) {
  if (!widget) return;
  UISlot* pending = swapUISlot.Get();
  if (!pending) {
    swapUISlot = widget;
    widget->SetSwapState(true);
    return;
  }
  if (pending == widget) {
    swapUISlot.Reset();
    widget->SetSwapState(false);
    return;
  }
  Storage* ownerA = pending->GetSlotOwner();
  Storage* ownerB = widget->GetSlotOwner();
  int ia = ownerA ? ownerA->GetItemIndex(pending) : -1;
  int ib = ownerB ? ownerB->GetItemIndex(widget) : -1;
  Stack a = ownerA ? ownerA->GetItemSlot(ia) : nullptr;
  Stack b = ownerB ? ownerB->GetItemSlot(ib) : nullptr;
  // The check is crosswise, since b goes to the pending slot and a to the new one. Both must fit
  // before either is written, so a refused swap leaves both storages as they were.
  bool refused = (b && b->itemType && !pending->Accepts(*b->itemType)) ||
                 (a && a->itemType && !widget->Accepts(*a->itemType)) || ia < 0 || ib < 0;
  if (!refused) {
    ownerA->SetItemSlot(ia, b);
    ownerB->SetItemSlot(ib, a);
  }
  ShowFromOwner(pending, showDurabilityValues);
  ShowFromOwner(widget, showDurabilityValues);
  swapUISlot.Reset();
  Play(swapAudio);
  Debug("Items swapped");
}

void Inventory::ClearSwap() {
  if (UISlot* p = swapUISlot.Get()) p->SetSwapState(false);
  swapUISlot.Reset();
}

void Inventory::ForceEndSwap() {
  UISlot* p = swapUISlot.Get();
  ClearSwap();
  if (p) p->ForceEndMouseDrag();
}

// ---- sorting -----------------------------------------------------------------------------------

void Inventory::Sort() {
  const size_t gridCount = std::min(inventoryUISlots.size(), slots.size());
  const size_t hotbarCount = std::min(hotbarUISlots.size(), slots.size() - gridCount);
  std::vector<Stack> grid(slots.begin(), slots.begin() + static_cast<long>(gridCount));
  std::vector<Stack> hotbar(slots.begin() + static_cast<long>(gridCount),
                            slots.begin() + static_cast<long>(gridCount + hotbarCount));
  // The two copies hold the stacks by shared pointer, so emptying the slots loses nothing.
  for (size_t i = 0; i < slots.size(); ++i) Empty(i);
  for (size_t h = 0; h < hotbar.size(); ++h) {
    slots[gridCount + h] = hotbar[h];
    Refresh(gridCount + h, false);
  }
  for (const Stack& s : grid)
    if (s) AddInventory(s->itemType, s->itemNum, s->itemRawDurability, true);
  Play(sortAudio);
  Debug("Inventory sorted");
}

// ---- the panel, the drop list, selection --------------------------------------------------------

void Inventory::ShowInventory(bool show) {
  engine::Animator* a = anim.Get();
  if (show && a) a->Rebind();
  if (instanciatePickuppableOnDrop && !dropList.empty()) PlaceDropList();
  if (a) {
    a->SetBool("Show", show);
    a->SetBool("hasChest", inChestRange);
  }
  if (engine::GameObject* panel = inventoryPanel.Get()) panel->SetActive(show);
}

// One pickup takes the whole list. Every early return leaves dropList untouched, so a later call
// can try again; it is cleared only once the contents were handed over.
void Inventory::PlaceDropList() {
  engine::GameObject* who = player.Get();
  if (!who) who = engine::GameObject::FindWithTag("Player");
  if (pickupTemplate.empty() || !who) {
    engine::Log::Warning("{}: no pickup template or player to put the dropped items at; they stay in the drop list",
                         gameObject()->name);
    return;
  }
  engine::GameObject* pickup = engine::Instantiate(pickupTemplate, FeetOf(*who), engine::Quat::Identity());
  PickUp* drop = pickup ? pickup->GetComponent<PickUp>() : nullptr;
  GrabItem* grab = pickup ? pickup->GetComponent<GrabItem>() : nullptr;
  if (!drop && !grab) {
    engine::Log::Warning("{}: the pickup template {} has neither PickUp nor GrabItem; the dropped items stay in the drop list",
                         gameObject()->name, pickupTemplate.name);
    if (pickup) engine::Destroy(pickup);
    return;
  }
  // The pickup gets copies: the stacks in the world are no longer the bag's.
  if (drop) {
    drop->ManageDrop(dropList, false);
  } else {
    grab->inventoryItems.clear();
    for (const Stack& s : dropList)
      if (s) grab->inventoryItems.push_back(*s);
  }
  dropList.clear();
}

// Finds the closest surface within 3 units below, passing over the object itself and its children.
// Hits may come in any order: with hits at 2.5 and 1.1 the result is 1.1 below the start, so a
// height of 1.7 gives 0.6. With no hit, the object's own position is returned.
engine::Vec3 Inventory::FeetOf(const engine::GameObject& who) {
  engine::Vec3 at = who.transform().position();
  // Dropped things lie on the floor under the player, not in the air at his middle.
  float nearest = 3.f;
  bool found = false;
  for (const engine::RaycastHit& hit :
       engine::Physics::RaycastAll(at, {0, -1, 0}, nearest, engine::kAllLayers, engine::QueryTriggerInteraction::Ignore)) {
    engine::GameObject* go = hit.gameObject();
    if (!go || go == &who || go->transform().IsChildOf(&who.transform()) || hit.distance > nearest) continue;
    nearest = hit.distance;
    found = true;
  }
  if (found) return at + engine::Vec3{0, -nearest, 0};
  return at;
}

// Unlike ShowInventory, this does not ask instanciatePickuppableOnDrop, so it also places units
// that found no room while that is off.
void Inventory::DropExtra() {
  if (!dropList.empty()) PlaceDropList();
}

void Inventory::SelectFirstInventorySlot() {
  if (inventoryUISlots.empty()) return;
  if (UISlot* w = inventoryUISlots.front().Get()) {
    if (engine::EventSystem* es = engine::EventSystem::current()) es->SetSelectedGameObject(w->gameObject());
    else w->OnSelect();
  }
}

void Inventory::SelectFirstHotbarSlot() {
  if (!hasHotbar || hotbarUISlots.empty()) return;
  if (UISlot* w = hotbarUISlots.front().Get()) {
    if (engine::EventSystem* es = engine::EventSystem::current()) es->SetSelectedGameObject(w->gameObject());
    else w->OnSelect();
  }
}

// ---- loading -----------------------------------------------------------------------------------

void Inventory::LoadInventory(const std::vector<Stack>& stacks) {
  // Registering appends, so without clearing, a bag that Start had already set up would list its
  // widgets twice.
  UISlots.clear();
  slots.clear();
  RegisterSlots();
  // They wait until the saved entries are placed, or they could take a slot that a later entry
  // needs.
  std::vector<Stack> overflow;  // loaded units that do not fit their own slot
  for (size_t i = 0; i < stacks.size(); ++i) {
    const Stack& saved = stacks[i];
    if (!saved || !saved->itemType) continue;
    const Item& item = *saved->itemType;
    if (i >= slots.size()) {
      engine::Log::Warning("{}: saved entry {} ({}) has no slot; it goes to the drop list", gameObject()->name, i,
                           item.itemName);
      dropList.push_back(std::make_shared<ItemSlot>(*saved));
      continue;
    }
    Stack placed;
    if (item.isStackable) {
      int size = std::max(1, item.stackSize);
      int n = std::clamp(saved->itemNum, 1, size);
      placed = std::make_shared<ItemSlot>(saved->itemType, n, 1.f);
      if (saved->itemNum > size) overflow.push_back(std::make_shared<ItemSlot>(saved->itemType, saved->itemNum - size, 1.f));
    } else {
      float d = std::clamp(saved->itemRawDurability, 0.f, static_cast<float>(std::max(0, item.maxDurability)));
      placed = std::make_shared<ItemSlot>(saved->itemType, 1, d);
      if (saved->itemNum > 1) overflow.push_back(std::make_shared<ItemSlot>(saved->itemType, saved->itemNum - 1, d));
    }
    slots[i] = placed;
    if (UISlot* w = Widget(i)) w->UpdateUI(*placed, showDurabilityValues, w->enableNotification);
  }
  // What did not fit goes into free slots by the add rules, the rest to the drop list.
  for (const Stack& s : overflow) AddInventory(s->itemType, s->itemNum, s->itemRawDurability, true);
  wasLoaded = true;
  Debug("Inventory loaded");
}

}  // namespace InventoryPlus
