/*
 * Records the active scene as reached, sets the level to continue at, and hands a starting level
 * to GameControll. The three components don't call each other; they share only the preference
 * store. LevelManager finds the controller in Awake and uses it in Start.
 */
#include "levels/level_registration.h"

#include "core/level_keys.h"
#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "play/game_controll.h"

MURK_REGISTER(SaveOpenScene)
MURK_REGISTER(level94enterer)
MURK_REGISTER(LevelManager)

void SaveOpenScene::Start() {
  std::string scene = engine::SceneManager::ActiveSceneName();
  for (const char* flagged : {"Level 0", "Level Fun", "Level 1", "Level 2", "Level 9223372036854775807",
                              "The PoolRooms", "The End", "Level 94"}) {
    if (scene != flagged) continue;
    // The flag's name comes from the level key table, so a scene added to this list needs an entry
    // there too.
    engine::CloudSaveStore::Set(FindLevelKey(scene)->cloudFlag, 1);
    engine::CloudSaveStore::Save();
    if (scene == "Level 0") engine::Log::Message("savedLevel0");
  }
  // Reached for scenes outside the list as well; those are recorded in the preference store only.
  engine::PreferenceStore::SetInt(scene, 1);
}

void level94enterer::Awake() {
  engine::PreferenceStore::SetString("LevelLoad", "Level 94");
  engine::PreferenceStore::SetString("LastLevel", "Level 94");
  engine::PreferenceStore::Save();
}

void LevelManager::Awake() { gameControlVar = engine::GameObject::FindWithTag(Tags::GameController); }

void LevelManager::Start() {
  engine::GameObject* gc = gameControlVar.Require("LevelManager.gameControlVar");
  if (auto* c = gc ? gc->GetComponent<GameControll>() : nullptr) {
    c->BeginLevel();
    c->PrepareGame();
  }
}
