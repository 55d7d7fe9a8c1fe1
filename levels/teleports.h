#pragma once
// Trigger volumes that move the player: Level2Teleport straight into the run level (no loading
// screen), TeleportToElevator to an elevator of the same scene.
#include <string>

#include "engine/physics/collider_components.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class Level2Teleport : public engine::Component {
  MURK_COMPONENT(Level2Teleport, engine::Component)
 public:
  MURK_FIELD(std::string, sceneToLoadName) = "RunForYourLifeLevel";
  void OnTriggerEnter(engine::Collider* other) override;
};

class TeleportToElevator : public engine::Component {
  MURK_COMPONENT(TeleportToElevator, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, elevatorPlace);
  void OnTriggerEnter(engine::Collider* other) override;
};
