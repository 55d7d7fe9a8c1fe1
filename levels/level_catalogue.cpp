#include "levels/level_catalogue.h"

#include "engine/scene/scene_manager.h"

bool DestinationExists(std::string_view scene) {
  if (scene.empty() || scene == "LoadingScene" || scene == "LoadingScene_N") return false;
  return engine::SceneManager::SceneExists(scene);
}

std::string NotOpenYetMessage(std::string_view scene) {
  if (scene.empty()) return "This way leads nowhere.";
  return "The way to " + std::string(scene) + " is not open yet.";
}

std::string FirstLevel() {
  for (const char* level : {kFirstLevel, "Level 1"})
    if (DestinationExists(level)) return level;
  return kFirstLevel;
}
