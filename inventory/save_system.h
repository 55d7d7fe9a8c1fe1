#pragma once
// Saving and restoring the bag and the scene's chests and world pickups: "_Inventory.json" (the bag,
// shared by every scene) and "<scene name>_Interactable.json" (one per scene) in the persistent data
// folder. They are read when the save system is created, so what a scene starts with is already the
// saved state before anything else begins, and written just before the scene goes (a change of
// scene, the game quitting) or when asked. Files are written whole or not at all; a damaged file is
// reported, kept aside and treated as missing, and the other file is still used.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/store/store_file.h"
#include "inventory/save_records.h"

namespace InventoryPlus {

class Inventory;

class SaveSystem : public engine::Component {
  MURK_COMPONENT_NAMED(SaveSystem, engine::Component, "InventoryPlus.SaveSystem")
 public:
  MURK_FIELD(engine::TemplateRef, chestTemplate);
  MURK_FIELD(engine::TemplateRef, pickUpTemplate);
  MURK_FIELD(bool, ignoreSaves) = false;
  MURK_FIELD(::InventoryPlus::SaveData, saveData);
  MURK_FIELD(::InventoryPlus::InventoryData, inventoryData);
  MURK_FIELD(std::string, pathInteractable);
  MURK_FIELD(std::string, pathInventory);

  void Load();
  MURK_OP(Load)
  void SaveData();
  MURK_OP(SaveData)
  void Save();
  MURK_OP(Save)

  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadScene();
  void LoadBag();
  Inventory* Bag() const;
  // Writes json over the file unless it was found damaged and could not be kept aside.
  void Write(const std::string& path, const nlohmann::ordered_json& json, bool& damagedInPlace);
  int unloadingListener_ = 0;
  bool sceneDamagedInPlace_ = false, bagDamagedInPlace_ = false;
};

}  // namespace InventoryPlus
