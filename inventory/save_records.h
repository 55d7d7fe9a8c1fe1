#pragma once
// What the inventory's save files hold: the chests and world pickups of a scene, and the bag.
// In the files an item definition is named by its item id, which stays the same across versions;
// a file is read whole or not at all (ReadSaveData, ReadInventoryData say why not).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "inventory/item_slot.h"

namespace InventoryPlus {

class ChestData {
  MURK_RECORD(ChestData)
 public:
  MURK_FIELD(std::string, instanceName);
  MURK_FIELD(float, positionX) = 0;
  MURK_FIELD(float, positionY) = 0;
  MURK_FIELD(float, positionZ) = 0;  // older files have none: 0
  MURK_FIELD(std::vector<ItemSlot>, items);
};

class PickUpData {
  MURK_RECORD(PickUpData)
 public:
  MURK_FIELD(std::string, instanceName);
  MURK_FIELD(float, positionX) = 0;
  MURK_FIELD(float, positionY) = 0;
  MURK_FIELD(float, positionZ) = 0;
  MURK_FIELD(std::vector<ItemSlot>, itemsAdd);
  MURK_FIELD(std::vector<ItemSlot>, itemsRemove);
};

class ChestDataList {
  MURK_RECORD(ChestDataList)
 public:
  MURK_FIELD(std::vector<ChestData>, chestData);
};

class PickUpDataList {
  MURK_RECORD(PickUpDataList)
 public:
  MURK_FIELD(std::vector<PickUpData>, pickUpData);
};

class SaveData {
  MURK_RECORD(SaveData)
 public:
  MURK_FIELD(ChestDataList, chestDataList);
  MURK_FIELD(PickUpDataList, pickUpDataList);
  // The level's own grab objects that were taken, by name; older files have none.
  MURK_FIELD(std::vector<std::string>, takenItems);
};

// One entry per bag slot in storage order; an empty slot is an entry without an item.
class InventoryData {
  MURK_RECORD(InventoryData)
 public:
  MURK_FIELD(std::vector<ItemSlot>, items);
};

// Members in the records' order.
nlohmann::ordered_json WriteSaveData(const SaveData& data);
nlohmann::ordered_json WriteInventoryData(const InventoryData& data);
// False with the place and the reason when the file's content is not what a save holds (wrong
// shapes, unknown item ids, counts or positions out of range).
bool ReadSaveData(const nlohmann::json& json, SaveData& out, std::string& why);
bool ReadInventoryData(const nlohmann::json& json, InventoryData& out, std::string& why);

}  // namespace InventoryPlus
