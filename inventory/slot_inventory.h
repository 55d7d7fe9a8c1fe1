#pragma once
// The slot inventory of key items (whole-number ids) on the player object, shown as a strip of icon
// widgets: one widget per id while its count is positive. Id 0, the eye pills, is counted by the
// game controller instead of being stored.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class GameControll;
class ItemsDatabase;
class Slot;

// A catalogue record of one key item.
struct Database {
  MURK_RECORD(Database)
  MURK_FIELD(std::string, name);
  MURK_FIELD(std::string, m_description);
  MURK_FIELD(int32_t, id) = 0;
  MURK_FIELD(engine::SpriteRef, m_itemIcon);
};

class ItemsDatabase : public engine::Component {
  MURK_COMPONENT(ItemsDatabase, engine::Component)
 public:
  MURK_FIELD(std::vector<Database>, Items);

  // Index of the first record with the id, or -1.
  int GetItemInDatabaseByID(int id) const;
  MURK_OP(GetItemInDatabaseByID)
};

class Inventory : public engine::Component {
  MURK_COMPONENT(Inventory, engine::Component)
 public:
  static constexpr float kSlotSpacing = 8;

  MURK_FIELD(engine::Ref<GameControll>, m_gameControll);
  MURK_FIELD(engine::Ref<ItemsDatabase>, m_itemsDatabase);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_slotsContent);
  MURK_FIELD(engine::TemplateRef, m_slotTemplate);
  MURK_FIELD(std::vector<engine::Ref<Slot>>, m_slots);
  MURK_FIELD(engine::SpriteRef, m_emptySprite);

  void AddItem(int id, int count);
  void RemoveItem(int id, int count);
  // One unit, for scripts and event lists (which pass at most one argument).
  void AddOne(int id) { AddItem(id, 1); }
  MURK_OP(AddOne)
  void PrepareSlot(Slot* widget);
  int GetSlotWithSameItem(int id) const;
  MURK_OP(GetSlotWithSameItem)
  int GetFreeSlot() const;
  MURK_OP(GetFreeSlot)
  // Units of a key item held (0 when none); scripts and tests ask.
  int CountOf(int id) const;
  MURK_OP(CountOf)

  void Awake() override;

 private:
  GameControll* Controller();
  void Relayout();
};

class Slot : public engine::Component {
  MURK_COMPONENT(Slot, engine::Component)
 public:
  MURK_FIELD(engine::Ref<Inventory>, m_inventory);
  MURK_FIELD(engine::Ref<engine::Image>, m_icon);
  MURK_FIELD(engine::Ref<engine::Text>, m_countText);
  MURK_FIELD(int32_t, m_itemID) = -1;
  MURK_FIELD(int32_t, m_itemCount) = 0;

  void Awake() override;
};

// A key item lying in a level, taken by the tap-to-use interaction into the slot inventory.
class Item : public engine::Component {
  MURK_COMPONENT(Item, engine::Component)
 public:
  MURK_FIELD(int32_t, itemID) = 0;
  MURK_FIELD(int32_t, itemCount) = 1;
  MURK_FIELD(std::string, itemName);
  MURK_FIELD(engine::AudioClipRef, pickupSound);
};

#include "play/game_controll.h"
