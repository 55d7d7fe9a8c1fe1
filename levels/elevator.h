#pragma once
// An exit elevator: it draws its destination from possibleLevels once, before its first frame,
// and hands it to its door; entering starts the ride, and the ride's end shows the reward panel.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"

class GoToLevel;

class Elevator : public engine::Component {
  MURK_COMPONENT(Elevator, engine::Component)
 public:
  MURK_FIELD(std::vector<std::string>, possibleLevels);
  MURK_FIELD(engine::Ref<engine::Animator>, elevatorAnim);
  MURK_FIELD(engine::Ref<GoToLevel>, elevatorLevel);
  MURK_FIELD(engine::Ref<engine::Text>, textToGo);
  MURK_FIELD(engine::Ref<engine::Text>, textCurrentLevel);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(std::string, sceneToLoadName) = "YourSceneName";

  std::shared_ptr<engine::AsyncOperation> sceneLoadingOperation;

  void ElevatorReward();
  MURK_OP(ElevatorReward)
  void EnteredElevator();
  MURK_OP(EnteredElevator)
  // One of possibleLevels at random; the door's levelToGo when the list is empty (logged).
  std::string ChooseRandomLevel();

  void Start() override;
};
