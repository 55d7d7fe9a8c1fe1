#pragma once
// A level door: using it (the Interaction message) leaves through the door's GoToLevel, once.
#include "engine/scene/game_object.h"
#include "levels/go_to_level.h"

class GoToInteract : public engine::Component {
  MURK_COMPONENT(GoToInteract, engine::Component)
 public:
  MURK_FIELD(engine::Ref<GoToLevel>, levelGo);

  void Interaction();
  MURK_OP(Interaction)

  void Awake() override;
};
