#pragma once
// Puts the surviving player on this level's spawn point and lifts the level title curtain.
#include "engine/scene/game_object.h"

class PlayerSpawner : public engine::Component {
  MURK_COMPONENT(PlayerSpawner, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, playerSpawn);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);

  void Start() override;
};
