/*
 * Carries the player from a trigger contact to another scene. OnTriggerEnter asks
 * ChooseDestination for a scene, stores it in sceneToLoad and starts the Fall coroutine, which
 * fades the player's panel in, waits and then loads. If the choice is empty, Refuse shows a tip
 * instead and the hole can be entered again.
 */
#include "finale/final_level_end.h"

#include "core/tags.h"
#include "engine/audio/audio_listener.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider_components.h"
#include "engine/render/camera.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "levels/level_catalogue.h"
#include "play/game_controll.h"
#include "play/player_controller.h"

MURK_REGISTER(FinalLevel_END)

using engine::GameObject;

void FinalLevel_END::Awake() {
  gameControlVar = GameObject::FindWithTag(Tags::GameController);
  player = GameObject::FindWithTag(Tags::Player);
  mainCamera = GameObject::FindWithTag(Tags::MainCamera);
}

std::string FinalLevel_END::ChooseDestination() {
  // The empty result is what sends OnTriggerEnter to Refuse.
  if (rightHole) return DestinationExists(kEndScene) ? kEndScene : std::string();
  if (randomScene.empty()) {
    engine::Log::Warning("FinalLevel_END '{}': no scenes to throw the player back to; '{}' instead", gameObject()->name, kFirstLevel);
    return kFirstLevel;
  }
  const std::string& drawn = randomScene[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomScene.size())))];
  if (DestinationExists(drawn)) return drawn;
  engine::Log::Warning("FinalLevel_END '{}': no scene '{}' in this game; '{}' instead", gameObject()->name, drawn, kFirstLevel);
  return kFirstLevel;
}

void FinalLevel_END::Refuse(const std::string& scene) {
  engine::Log::Warning("FinalLevel_END: no scene '{}' in this build; the player stays", scene);
  // Looked up again in case Awake found no controller or it has gone since.
  GameObject* gc = gameControlVar.Get() ? gameControlVar.Get() : GameObject::FindWithTag(Tags::GameController);
  if (auto* c = gc ? gc->GetComponent<GameControll>() : nullptr) {
    c->tipToShow = NotOpenYetMessage(scene);
    c->ShowTip();
  }
}

void FinalLevel_END::OnTriggerEnter(engine::Collider* other) {
  if (falling_ || !other || !other->CompareTag(Tags::Player)) return;
  if (!player) player = other->gameObject();
  std::string to = ChooseDestination();
  if (to.empty()) {
    Refuse(kEndScene);
    return;
  }
  sceneToLoad = to;
  if (rightHole)
    if (auto* pc = player.Get() ? player.Get()->GetComponent<PlayerController>() : nullptr) pc->finishedGame = true;
  // Set before Fall starts and not cleared afterwards, so touching the trigger again during the
  // wait cannot start a second load.
  falling_ = true;
  StartCoroutine(Fall(), "Fall");
}

engine::Task FinalLevel_END::Fall() {
  GameObject* p = player.Get();
  auto* pc = p ? p->GetComponent<PlayerController>() : nullptr;
  // Switched off for the fall and switched on again in the loading loop below.
  if (auto* cc = p ? p->GetComponent<engine::CharacterController>() : nullptr) cc->SetEnabled(false);
  if (engine::Image* panel = pc ? pc->levelPanel.Get() : nullptr) {
    panel->gameObject()->SetActive(true);
    panel->color = engine::Color::White();
    // Drops to transparent at once, so that the next fade runs from 0 to 1 over the whole fall.
    panel->CrossFadeAlpha(0, 0, true);
    panel->CrossFadeAlpha(1, kFallTime, true);
  }
  if (engine::Text* caption = pc ? pc->levelText.Get() : nullptr) caption->gameObject()->SetActive(false);
  co_await engine::Wait(kFallTime);
  auto loading = engine::SceneManager::LoadSceneAsync(sceneToLoad);
  // Each pass fetches the player and camera anew, since either may be gone after a frame's wait.
  // Repeating the reset is harmless: it sets the same values until loading is done. Without a load
  // handle the loop does not run.
  while (loading && !loading->isDone) {
    GameObject* q = player.Get();
    auto* qc = q ? q->GetComponent<PlayerController>() : nullptr;
    if (qc) {
      if (engine::AudioListener* ears = qc->playerAL.Get()) ears->SetEnabled(true);
      if (engine::Image* panel = qc->levelPanel.Get()) {
        panel->color = engine::Color::Black();
        panel->CrossFadeAlpha(0, 0, true);
        panel->gameObject()->SetActive(false);
      }
      if (engine::Text* caption = qc->levelText.Get()) {
        caption->SetText("");
        caption->gameObject()->SetActive(false);
      }
    }
    if (auto* cc = q ? q->GetComponent<engine::CharacterController>() : nullptr) cc->SetEnabled(true);
    if (auto* cam = mainCamera.Get() ? mainCamera.Get()->GetComponent<engine::Camera>() : nullptr)
      cam->backgroundColor = engine::Color::Black();
    co_await engine::NextFrame();
  }
}
