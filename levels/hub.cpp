/*
 * HubLoader runs a coroutine that drops the curtain, waits, and then loads the hub scene while
 * clearing the player's level panel and text. The other two components meet in the animator's
 * "Closed" bool: HubManager sets it in Start from the stored preferences, and HubElevatorDoor
 * reads it in LateUpdate and passes changes on to the collider and lamps. Neither refers to the
 * other, so renaming that bool means changing both.
 */
#include "levels/hub.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/store/preference_store.h"
#include "levels/loading_curtain.h"
#include "play/player_controller.h"

MURK_REGISTER(HubLoader)
MURK_REGISTER(HubManager)
MURK_REGISTER(HubElevatorDoor)

using engine::GameObject;

// ---- HubLoader --------------------------------------------------------------------------------

void HubLoader::Awake() {
  gameControlVar = GameObject::FindWithTag(Tags::GameController);
  player = GameObject::FindWithTag(Tags::Player);
}

void HubLoader::SetListener(bool on) {
  // A missing player, controller or listener makes this do nothing, so callers need no checks of
  // their own.
  GameObject* p = player.Get();
  auto* pc = p ? p->GetComponent<PlayerController>() : nullptr;
  if (engine::AudioListener* al = pc ? pc->playerAL.Get() : nullptr) al->SetEnabled(on);
}

void HubLoader::LoadHub() {
  SetListener(false);
  StartCoroutine(HubSequence(), "HubSequence");
}

engine::Task HubLoader::HubSequence() {
  ShowLoadingCurtain(player.Require("HubLoader.player"), "THE HUB");
  SetListener(false);
  co_await engine::Wait(kCurtainTime);
  auto loading = engine::SceneManager::LoadSceneAsync("THE HUB");
  // The body repeats once a frame until the load is done. The listener therefore comes back on in
  // the first pass, while the scene is still loading.
  while (!loading->isDone) {
    SetListener(true);
    GameObject* p = player.Get();
    if (auto* pc = p ? p->GetComponent<PlayerController>() : nullptr) {
      if (engine::Image* panel = pc->levelPanel.Get()) {
        panel->CrossFadeAlpha(0, 0, true);
        panel->gameObject()->SetActive(false);
      }
      if (engine::Text* text = pc->levelText.Get()) {
        text->SetText("");
        text->gameObject()->SetActive(false);
      }
    }
    DisableHub();
    co_await engine::NextFrame();
  }
}

void HubLoader::EnableHub() {
  if (GameObject* hub = theHubCanva.Require("HubLoader.theHubCanva")) hub->SetActive(true);
}

void HubLoader::DisableHub() {
  if (GameObject* hub = theHubCanva.Get()) hub->SetActive(false);
}

// ---- HubManager -------------------------------------------------------------------------------

void HubManager::Awake() {
  gameControlVar = GameObject::FindWithTag(Tags::GameController);
  player = GameObject::FindWithTag(Tags::Player);
}

void HubManager::Start() {
  const std::pair<const char*, engine::Ref<engine::Animator>*> elevators[] = {
      {"Level 1", &elevatorAnim_level1},
      {"Level 2", &elevatorAnim_level2},
      {"Level Fun", &elevatorAnim_levelFun},
      {"The PoolRooms", &elevatorAnim_PoolRooms},
  };
  for (auto [level, anim] : elevators) {
    // The key's presence alone counts as reached; its value is not read.
    if (engine::PreferenceStore::HasKey(level)) continue;
    if (engine::Animator* a = anim->Get()) a->SetBool("Closed", true);
    else engine::Log::Warning("HubManager: no animator for the elevator to {}", level);
  }
}

// ---- HubElevatorDoor --------------------------------------------------------------------------

bool HubElevatorDoor::closed() const {
  // Without an animator the elevator counts as open.
  const engine::Animator* a = elevatorAnim.Get();
  return a && a->GetBool("Closed");
}

// On changes only: a used door switches its own collider off and must stay so.
void HubElevatorDoor::LateUpdate() {
  // As shown_ starts at -1 and shut is 0 or 1, the first call finds a difference and applies the
  // state, even for an elevator that is open from the start.
  int shut = closed() ? 1 : 0;
  if (shut == shown_) return;
  shown_ = shut;
  if (engine::Collider* c = door.Get()) c->SetEnabled(!shut);
  if (GameObject* lamp = openLamp.Get()) lamp->SetActive(!shut);
  if (GameObject* lamp = closedLamp.Get()) lamp->SetActive(shut);
}
