#include "levels/go_to_level.h"

#include "core/level_keys.h"
#include "core/tags.h"
#include "enemies/enemy_interact_point.h"
#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/cloud_save_store.h"
#include "levels/loading_curtain.h"
#include "play/game_controll.h"

MURK_REGISTER(GoToLevel)

using engine::GameObject;

void GoToLevel::Start() { FindPartners(); }

// The controller and the player survive scene changes; a door used before its first frame (or
// after they arrived) still finds them.
void GoToLevel::FindPartners() {
  if (!gameControlVar) gameControlVar = GameObject::FindWithTag(Tags::GameController);
  if (!player) player = GameObject::FindWithTag(Tags::Player);
}

void GoToLevel::SendLevelEvent(std::string level) {
  if (const LevelKey* k = FindLevelKey(level)) {
    engine::CloudSaveStore::Set(k->cloudFlag, 1);
    engine::CloudSaveStore::Save();
    if (level == "Level 0") engine::Log::Message("savedLevel0");
  } else if (level == "THE HUB") {
    engine::CloudSaveStore::Save();
  }
}

void GoToLevel::EnterDoor() {
  FindPartners();
  SendLevelEvent(levelToGo);
  if (GameObject* gc = gameControlVar.Require("GoToLevel.gameControlVar"))
    if (auto* c = gc->GetComponent<GameControll>()) c->loadLevel = levelToGo;
  ShowLoadingCurtain(player.Require("GoToLevel.player"), levelToGo);
  engine::SceneManager::LoadScene("LoadingScene");
}
