#pragma once
// A trigger volume that moves the player to an elevator of the same scene.
#include "engine/physics/collider_components.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class TeleportToElevator : public engine::Component {
  MURK_COMPONENT(TeleportToElevator, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, elevatorPlace);
  void OnTriggerEnter(engine::Collider* other) override;
};
