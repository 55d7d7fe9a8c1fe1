/*
 * Shows messages on a panel that outlives scene changes. Each class's Awake keeps the first
 * instance; only that one goes on to Survive, which also hides the panel whenever a scene loads.
 */
#include "tutorial/pop_up_main.h"

#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

MURK_DEFINE_TYPE(PopUpMessage)
MURK_REGISTER(PopUpMain)
MURK_REGISTER(PopUpMain2)

void PopUpMessage::SendPopUp(std::string message) {
  if (engine::Text* t = popUpText.Require("PopUpMain.popUpText")) t->SetText(std::move(message));
  if (engine::GameObject* go = popUp.Require("PopUpMain.popUp")) {
    // Switching off first restarts the panel's appearance and sound when it is already showing.
    go->SetActive(false);
    go->SetActive(true);
  }
}

void PopUpMessage::Survive() {
  engine::DontDestroyOnLoad(gameObject());
  engine::Ref<PopUpMessage> self(this);
  sceneLoaded_ = engine::SceneManager::AddSceneLoaded([self](engine::Scene*) {
    PopUpMessage* p = self.Get();
    if (engine::GameObject* go = p ? p->popUp.Get() : nullptr) go->SetActive(false);
  });
}

void PopUpMessage::OnDestroy() {
  // A duplicate never reached Survive, so its handle is 0 and there is nothing to remove.
  if (sceneLoaded_) engine::SceneManager::RemoveListener(sceneLoaded_);
  sceneLoaded_ = 0;
}

void PopUpMain::Awake() {
  if (engine::DestroyIfDuplicate(this, instance)) return;
  Survive();
}

void PopUpMain2::Awake() {
  if (engine::DestroyIfDuplicate(this, instance)) return;
  Survive();
}
