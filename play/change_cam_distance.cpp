/*
 * Two independent helpers. ChangeCamDistance sets the main camera's far clip plane at Start and
 * again on scene load and unload events, through listeners it holds until it is destroyed.
 * PlayerDebug runs an endless coroutine that logs the player objects.
 */
#include "play/change_cam_distance.h"

#include "engine/scene/reflection_codecs.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/coroutine.h"

MURK_REGISTER(ChangeCamDistance)
MURK_REGISTER(PlayerDebug)

void ChangeCamDistance::Start() {
  mainCamera = engine::Camera::main();
  if (engine::Camera* c = mainCamera.Get()) {
    c->farClipPlane = 1500;
    engine::Log::Message("Main camera render distance set to 1500 at start.");
  } else {
    engine::Log::Error("Main camera not found.");
  }
  loaded_ = engine::SceneManager::AddSceneLoaded([this](engine::Scene* s) {
    // The reference is checked at each event, since the camera may be gone by then.
    if (engine::Camera* c = mainCamera.Get()) {
      c->farClipPlane = 1500;
      engine::Log::Message("Scene '{}' loaded. Main camera render distance set to 1500.", s ? s->name : "");
    }
  });
  unloaded_ = engine::SceneManager::AddSceneUnloaded([this](const std::string& name) {
    if (engine::Camera* c = mainCamera.Get()) {
      c->farClipPlane = 400;
      engine::Log::Message("Scene '{}' unloaded. Main camera render distance set to 400.", name);
    }
  });
}

void ChangeCamDistance::OnDestroy() {
  // The callbacks capture this, so they must be removed before the component goes away; 0 stands
  // for no listener.
  if (loaded_) engine::SceneManager::RemoveListener(loaded_);
  if (unloaded_) engine::SceneManager::RemoveListener(unloaded_);
  loaded_ = unloaded_ = 0;
}

void PlayerDebug::Start() { StartCoroutine(LogPlayers(), "LogPlayers"); }

engine::Task PlayerDebug::LogPlayers() {
  for (;;) {
    for (engine::GameObject* p : engine::GameObject::FindGameObjectsWithTag("Player")) engine::Log::Message("{}", p->name);
    // This wait hands control back to the engine; without it the loop would never end its first
    // step.
    co_await engine::Wait(debugInterval);
  }
}
