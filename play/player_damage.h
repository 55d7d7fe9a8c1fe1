#pragma once
// Companion of the health screen: a reference to the player and no behaviour.
#include "engine/scene/game_object.h"

class playerDamage : public engine::Component {
  MURK_COMPONENT(playerDamage, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  void Start() override;
};
