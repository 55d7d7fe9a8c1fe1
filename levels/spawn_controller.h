#pragma once
// Level 0's elevators, once the maze is built: the arrival elevator at an "ElevatorSpawn" point when
// the player comes with the flashlight (else the level's own "Spawner" keeps him), and four seconds
// later up to three exit elevators at the "ElevatorExit" points farthest from where he stands.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/coroutine.h"

class SpawnController : public engine::Component {
  MURK_COMPONENT(SpawnController, engine::Component)
 public:
  static constexpr int kExitElevators = 3;
  static constexpr float kExitDelay = 4;

  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::GameObject>, prologueSpawn);
  MURK_FIELD(engine::TemplateRef, spawnElevator);
  MURK_FIELD(engine::TemplateRef, exitElevator);
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, elevatorSpawnPoints);
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, exitSpawnPoints);

  void generateSpawn();
  MURK_OP(generateSpawn)

  // The elevators this controller made for the current maze (cleared when it is built again).
  std::vector<engine::Ref<engine::GameObject>> made;

 private:
  engine::Task SpawnExitElevators();
};

// Marks an object; no fields, no behaviour.
class SpawnElevatorsLevel0 : public engine::Component {
  MURK_COMPONENT(SpawnElevatorsLevel0, engine::Component)
};
