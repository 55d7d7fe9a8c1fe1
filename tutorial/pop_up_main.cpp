#include "tutorial/pop_up_main.h"

#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"

MURK_DEFINE_TYPE(PopUpMessage)
MURK_REGISTER(PopUpMain)
MURK_REGISTER(PopUpMain2)

void PopUpMessage::SendPopUp(std::string message) {
  if (engine::Text* t = popUpText.Require("PopUpMain.popUpText")) t->SetText(std::move(message));
  if (engine::GameObject* go = popUp.Require("PopUpMain.popUp")) {
    go->SetActive(false);
    go->SetActive(true);
  }
}

void PopUpMain::Awake() {
  if (engine::DestroyIfDuplicate(this, instance)) return;
  engine::DontDestroyOnLoad(gameObject());
}

void PopUpMain2::Awake() {
  if (engine::DestroyIfDuplicate(this, instance)) return;
  engine::DontDestroyOnLoad(gameObject());
}
