#pragma once
// Saving and restoring the bag and the scene's chests and world pickups: "_Inventory.json" (the bag,
// shared by every scene) and "<scene name>_Interactable.json" (one per scene) in the persistent data
// folder. They are read when the save system is created, so what a scene starts with is already the
// saved state before anything else begins, and written just before the scene goes (a change of
// scene, the game quitting) or when asked. Files are written whole or not at all; a damaged file is
// reported, kept aside and treated as missing, and the other file is still used.
#include <string>
#include <vector>

#include "engine/files/file_io.h"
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
  // Only the bag is kept: for a level made afresh at every visit, whose chests and pickups would
  // have nowhere to return to.
  MURK_FIELD(bool, bagOnly) = false;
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

  // A grab object of this level was taken: it stays gone when the level is entered again.
  void NoteTaken(const std::string& objectName);

  // A new game: the bag starts empty and every level's chests and pickups are as the level has
  // them. Removes the inventory's save files from the persistent data folder.
  static void ForgetSaves();

  void Awake() override;
  void OnDestroy() override;

 private:
  void LoadScene();
  void LoadBag();
  Inventory* Bag() const;
  // What a file was last read as or written with, so an unchanged file is not written again.
  struct Known {
    std::string path;
    std::string text;
    bool damagedInPlace = false;  // found damaged and could not be kept aside: never written over
  };
  // Queues json for the file unless it holds exactly that already.
  void Queue(Known& file, const nlohmann::ordered_json& json, std::vector<engine::FileWrite>& writes,
             std::vector<Known*>& queued);
  int unloadingListener_ = 0;
  Known scene_, bag_;
  std::vector<std::string> grabbables_;  // the level's grab objects as it was entered
  std::vector<std::string> taken_;
};

}  // namespace InventoryPlus
