#pragma once
// Two message pop-ups, one instance each for the whole run: a copy met in a later scene goes at
// once, and messages keep going to the first. Re-activating the pop-up restarts its appearance.
// A message belongs to the scene it was sent in: a pop-up still showing when the next scene
// loads is put away.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

class PopUpMessage : public engine::Component {
  MURK_COMPONENT(PopUpMessage, engine::Component)
 public:
  MURK_FIELD(std::string, messageToSend);  // kept for scene data; the operation takes the message
  MURK_FIELD(engine::Ref<engine::Text>, popUpText);
  MURK_FIELD(engine::Ref<engine::GameObject>, popUp);

  void SendPopUp(std::string message);
  MURK_OP(SendPopUp)

  void OnDestroy() override;

 protected:
  // The first instance of its class: kept across scene changes.
  void Survive();

 private:
  int sceneLoaded_ = 0;
};

class PopUpMain : public PopUpMessage {
  MURK_COMPONENT(PopUpMain, PopUpMessage)
 public:
  static inline engine::Ref<PopUpMain> instance;
  void Awake() override;
};

class PopUpMain2 : public PopUpMessage {
  MURK_COMPONENT(PopUpMain2, PopUpMessage)
 public:
  static inline engine::Ref<PopUpMain2> instance;
  void Awake() override;
};
