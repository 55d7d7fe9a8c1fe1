/*
 * Prepares a level scene and decides whether to leave it at once for another level. Awake finds
 * the tagged objects, activates the runes and shows the level panel; Start then reads the flags in
 * SaveVariables and may hand a level name to the game controller and load "LoadingScene". Start
 * depends on the references Awake has stored.
 */
#include "progression/save_system.h"
#include "engine/scene/reflection_codecs.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/preference_store.h"
#include "core/level_keys.h"
#include "levels/level_catalogue.h"
#include "play/game_controll.h"
#include "play/player_controller.h"
#include "progression/save_variables.h"

MURK_REGISTER(SaveSystem)

using engine::GameObject;
using engine::Log;


std::string SaveSystem::ContinueLevel() {
  std::string last = engine::PreferenceStore::GetString("LastLevel");
  if (last.empty()) {
    Log::Warning("No last level stored; continuing at '{}'", FirstLevel());
    return FirstLevel();
  }
  // The name must pass both checks, so a stored value that fails either one leads to the first
  // level.
  if (!FindLevelKey(last) || !DestinationExists(last)) {
    Log::Warning("The stored last level '{}' is not a level of the game; continuing at '{}'", last, FirstLevel());
    return FirstLevel();
  }
  return last;
}

void SaveSystem::Awake() {
  gameControlVar = GameObject::FindWithTag(Tags::GameController);
  player = GameObject::FindWithTag(Tags::Player);
  saveVariables = GameObject::FindWithTag(Tags::SaveVar);
  GameObject* controllerObject = gameControlVar.Require("SaveSystem.gameControlVar");
  if (auto* controller = controllerObject ? controllerObject->GetComponent<GameControll>() : nullptr)
    controller->ActivateRunes();
  GameObject* playerObject = player.Require("SaveSystem.player");
  if (auto* pc = playerObject ? playerObject->GetComponent<PlayerController>() : nullptr)
    if (engine::Image* panel = pc->levelPanel.Require("PlayerController.levelPanel")) panel->gameObject()->SetActive(true);
}

void SaveSystem::Start() {
  GameObject* varsObject = saveVariables.Require("SaveSystem.saveVariables");
  auto* vars = varsObject ? varsObject->GetComponent<SaveVariables>() : nullptr;
  // Equal flags go on: both true starts a new game at the first level, both false continues at the
  // stored one. With just one set, the current scene plays on.
  if (!vars || vars->skipIntro != vars->newGame) return;
  GameObject* controllerObject = gameControlVar.Get();
  auto* controller = controllerObject ? controllerObject->GetComponent<GameControll>() : nullptr;
  if (!controller) {
    Log::Error("SaveSystem has no game controller to hand the level to; the scene plays on");
    return;
  }
  // Set before the scene change is requested, so the controller already holds the destination.
  controller->loadLevel = vars->newGame ? FirstLevel() : ContinueLevel();
  engine::SceneManager::LoadScene("LoadingScene");
}
