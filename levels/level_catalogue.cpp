/*
 * Answers whether a scene can be gone to, words the refusal for one that can't, and picks the
 * level a new run begins at, all resting on the scene manager's catalogue.
 */
#include "levels/level_catalogue.h"

#include "engine/scene/scene_manager.h"
#include "localization/localization_controller.h"

bool DestinationExists(std::string_view scene) {
  if (scene.empty() || scene == "LoadingScene" || scene == "LoadingScene_N") return false;
  return engine::SceneManager::SceneExists(scene);
}

// From the text tables; English when the tables can't be read, so a refusal always says why.
std::string NotOpenYetMessage(std::string_view scene) {
  if (scene.empty()) {
    std::string t = LocalizationController::Text("LevelSelect", "Nowhere");
    return t.empty() ? "This way leads nowhere." : t;
  }
  std::string name = scene == kPrologueScene ? LocalizationController::Text("LevelSelect", "House") : std::string(scene);
  if (name.empty()) name = "the house";
  std::string t = LocalizationController::Format("LevelSelect", "NotOpenYet", {name});
  return t.empty() ? "The way to " + name + " is not open yet." : t;
}

std::string FirstLevel() {
  for (const char* level : {kFirstLevel, "Level 1"})
    if (DestinationExists(level)) return level;
  // With neither level present the name is returned all the same, so a caller must still test it
  // with DestinationExists, as LoadLevel::SafeDestination does.
  return kFirstLevel;
}
