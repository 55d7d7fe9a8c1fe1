#pragma once
// A stair volume: while the player is inside, a button moves him up or down the stair.
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

class StairSystem : public engine::Component {
  MURK_COMPONENT(StairSystem, engine::Component)
 public:
  MURK_FIELD(bool, crouchStair) = false;
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::Button>, teleportButton);
  MURK_FIELD(engine::Ref<engine::GameObject>, positionToGo);
  MURK_FIELD(int, upOrDown) = 0;  // 1: the player's upStair button, 2: downStair, other: teleportButton

  void ChangePosition();
  MURK_OP(ChangePosition)

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
