/*
 * Two ways out of a level share one exit path. EnterDoor goes to the fixed levelToGo and
 * EscapeLevelFun to a drawn level; both find the controller and player, check that the destination
 * exists, set the controller's loadLevel and then call Leave, which drops the curtain and opens a
 * loading scene. Refuse is the other ending: it shows a tip and changes no scene.
 */
#include "levels/go_to_level.h"

#include "core/level_keys.h"
#include "core/tags.h"
#include "enemies/enemy_interact_point.h"
#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "engine/base/random.h"
#include "levels/level_catalogue.h"
#include "levels/loading_curtain.h"
#include "play/player_controller.h"
#include "play/game_controll.h"

MURK_REGISTER(GoToLevel)

using engine::GameObject;

void GoToLevel::Start() { FindPartners(); }

// The controller and the player survive scene changes; a door used before its first frame (or
// after they arrived) still finds them.
void GoToLevel::FindPartners() {
  // A reference that is already set is kept; the tag search fills in empty ones.
  if (!gameControlVar) gameControlVar = GameObject::FindWithTag(Tags::GameController);
  if (!player) player = GameObject::FindWithTag(Tags::Player);
}

void GoToLevel::SendLevelEvent(std::string level) {
  if (const LevelKey* k = FindLevelKey(level)) {
    engine::CloudSaveStore::Set(k->cloudFlag, 1);
    engine::CloudSaveStore::Save();
    if (level == "Level 0") engine::Log::Message("savedLevel0");
  } else if (level == "THE HUB") {
    // Going to the hub sets no flag and just saves the store as it is. A name that has no key and
    // is not the hub does nothing here.
    engine::CloudSaveStore::Save();
  }
}

bool GoToLevel::Refuse(const std::string& destination) {
  std::string message = NotOpenYetMessage(destination);
  engine::Log::Warning("GoToLevel: no scene '{}' in this build; the player stays", destination);
  GameObject* gc = gameControlVar.Get();
  if (auto* c = gc ? gc->GetComponent<GameControll>() : nullptr) {
    c->tipToShow = message;
    c->ShowTip();
  }
  return false;
}

void GoToLevel::Leave(const std::string& destination, const std::string& caption) {
  if (sceneN) {
    engine::PreferenceStore::SetString("LevelLoad", destination);
    engine::PreferenceStore::Save();
  }
  ShowLoadingCurtain(player.Require("GoToLevel.player"), caption);
  engine::SceneManager::LoadScene(sceneN ? "LoadingScene_N" : "LoadingScene");
}

bool GoToLevel::EnterDoor() {
  FindPartners();
  // Checked before SendLevelEvent, so a refused door leaves no unlock flag in the cloud save.
  if (!DestinationExists(levelToGo)) return Refuse(levelToGo);
  SendLevelEvent(levelToGo);
  if (GameObject* gc = gameControlVar.Require("GoToLevel.gameControlVar"))
    if (auto* c = gc->GetComponent<GameControll>()) c->loadLevel = levelToGo;
  Leave(levelToGo, levelToGo);
  return true;
}

void GoToLevel::EscapeLevelFun() {
  FindPartners();
  int draw = engine::Random::Range(1, 5);  // 1..4
  std::string to = draw <= 2 ? "Level 1" : "The PoolRooms";
  // A draw of 3 picks "The PoolRooms"; if that has no scene, this swaps to "Level 1", and the next
  // check fails when neither exists.
  if (!DestinationExists(to)) to = to == "Level 1" ? "The PoolRooms" : "Level 1";
  if (!DestinationExists(to)) {
    Refuse("Level 1");
    return;
  }
  GameObject* gc = gameControlVar.Require("GoToLevel.gameControlVar");
  if (auto* c = gc ? gc->GetComponent<GameControll>() : nullptr) c->loadLevel = to;
  GameObject* p = player.Get();
  PlayerController* pc = p ? p->GetComponent<PlayerController>() : nullptr;
  engine::Text* text = pc ? pc->levelText.Get() : nullptr;
  Leave(to, text ? text->text : std::string());
}
