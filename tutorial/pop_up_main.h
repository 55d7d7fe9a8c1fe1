#pragma once
// Two message pop-ups, one instance each for the whole run: a copy met in a later scene goes at
// once, and messages keep going to the first. Re-activating the pop-up restarts its appearance.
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
