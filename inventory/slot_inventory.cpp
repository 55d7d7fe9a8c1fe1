/*
 * Keeps the player's key items as a strip of widgets, and the widgets themselves are the store: an
 * item's id and count live on its Slot, and m_slots holds the slots in display order. Adding finds
 * the widget for the id or makes one from the template, fills it through PrepareSlot and lines up
 * the strip again; removing lowers the count and drops the widget once nothing is left. Icons come
 * from the ItemsDatabase records, while an added id 0 is passed on to the game controller and gets
 * no widget.
 */
#include "inventory/slot_inventory.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_rect.h"

MURK_DEFINE_TYPE(Database)
MURK_REGISTER(ItemsDatabase)
MURK_REGISTER(Inventory)
MURK_REGISTER(Slot)
MURK_REGISTER(Item)

int ItemsDatabase::GetItemInDatabaseByID(int id) const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i].id == id) return static_cast<int>(i);
  return -1;
}

void Inventory::Awake() {
  m_gameControll = GetComponent<GameControll>();
  m_itemsDatabase = GetComponent<ItemsDatabase>();
}

GameControll* Inventory::Controller() {
  // The slot inventory lives on the player object; the controller is found there or in the scene.
  if (!m_gameControll) {
    // The player's own reference wins; the scene search is only the fallback, and the result is
    // kept for later calls.
    if (PlayerController* p = GetComponent<PlayerController>(); p && p->gameControll) m_gameControll = p->gameControll;
    else m_gameControll = engine::FindObjectOfType<GameControll>();
  }
  return m_gameControll.Require("Inventory.m_gameControll");
}

int Inventory::GetSlotWithSameItem(int id) const {
  for (size_t i = 0; i < m_slots.size(); ++i)
    if (Slot* s = m_slots[i].Get(); s && s->m_itemID == id) return static_cast<int>(i);
  return -1;
}

int Inventory::GetFreeSlot() const {
  for (size_t i = 0; i < m_slots.size(); ++i)
    if (Slot* s = m_slots[i].Get(); s && s->m_itemID == -1) return static_cast<int>(i);
  return -1;
}

int Inventory::CountOf(int id) const {
  int i = GetSlotWithSameItem(id);
  const Slot* s = i < 0 ? nullptr : m_slots[static_cast<size_t>(i)].Get();
  return s ? s->m_itemCount : 0;
}

void Inventory::AddItem(int id, int count) {
  if (id == 0) {
    // The eye pills: always one, whatever the count says.
    if (GameControll* gc = Controller()) gc->AddEyePills(1);
    return;
  }
  if (int i = GetSlotWithSameItem(id); i >= 0) {
    Slot* s = m_slots[static_cast<size_t>(i)].Get();
    s->m_itemCount += count;
    PrepareSlot(s);
    return;
  }
  engine::GameObject* content = m_slotsContent.Require("Inventory.m_slotsContent");
  engine::InstantiateOptions at;
  at.parent = content ? &content->transform() : nullptr;
  engine::GameObject* go = m_slotTemplate.empty() ? nullptr : engine::Instantiate(m_slotTemplate, at);
  Slot* s = go ? go->GetComponent<Slot>() : nullptr;
  if (!s) {
    engine::Log::Error("Inventory: the slot template \"{}\" gives no Slot; key item {} was not shown", m_slotTemplate.name, id);
    if (go) engine::Destroy(go);
    return;
  }
  // These must be set before PrepareSlot, which reads the id and count to pick the icon and text.
  s->m_inventory = this;
  s->m_itemID = id;
  s->m_itemCount = count;
  m_slots.push_back(s);
  PrepareSlot(s);
  Relayout();
}

void Inventory::RemoveItem(int id, int count) {
  int i = GetSlotWithSameItem(id);
  if (i < 0) return;
  Slot* s = m_slots[static_cast<size_t>(i)].Get();
  s->m_itemCount -= count;
  // The tip is shown for a partial and a full removal alike, but not when the id is not held.
  if (GameControll* gc = Controller()) gc->ShowTip(1, 2);
  // With 3 held, removing 1 leaves 2 and redraws the number; removing 3 or more falls through and
  // takes the widget away.
  if (s->m_itemCount > 0) {
    PrepareSlot(s);
    return;
  }
  engine::Destroy(s->gameObject());
  // The entry is erased as well as the object destroyed, so Relayout and later lookups no longer
  // meet this widget.
  m_slots.erase(m_slots.begin() + i);
  Relayout();
}

void Inventory::PrepareSlot(Slot* widget) {
  if (!widget) return;
  if (widget->m_itemID == -1) {
    widget->m_itemCount = 0;
    if (engine::Text* t = widget->m_countText.Get()) t->text.clear();
    if (engine::Image* img = widget->m_icon.Get()) img->sprite = m_emptySprite;
    return;
  }
  ItemsDatabase* db = m_itemsDatabase.Get();
  int record = db ? db->GetItemInDatabaseByID(widget->m_itemID) : -1;
  if (record < 0) return;  // unknown ids keep what the widget showed
  if (engine::Image* img = widget->m_icon.Get()) img->sprite = db->Items[static_cast<size_t>(record)].m_itemIcon;
  if (engine::Text* t = widget->m_countText.Get()) t->text = std::to_string(widget->m_itemCount);
}

void Inventory::Relayout() {
  // The strip has no layout of its own: widgets line up left to right in order.
  float x = 0;
  // With widgets 64 wide and the spacing of 8 they land at x = 0, 72 and 144; y stays as it was.
  for (const auto& ref : m_slots) {
    Slot* s = ref.Get();
    if (!s) continue;
    if (engine::UIRect* r = s->GetComponent<engine::UIRect>()) {
      r->anchoredPosition = {x, r->anchoredPosition.y};
      x += r->sizeDelta.x + kSlotSpacing;
    }
  }
}

void Slot::Awake() {
  if (!m_inventory) m_inventory = engine::FindObjectOfType<Inventory>();
}
