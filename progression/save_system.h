#pragma once
// A level's start-up: the permanent boosts, the level title, and for a run begun from the menu
// the way on: a new game skipping the intro goes to "Level 0", a continue to the last level
// loaded, both through "LoadingScene". Either flag alone lets the scene play on.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class SaveSystem : public engine::Component {
  MURK_COMPONENT(SaveSystem, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, gameControlVar);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::GameObject>, saveVariables);

  void Awake() override;
  void Start() override;

  // The stored "LastLevel" when it names a level of the game; the first level otherwise (logged),
  // so that a missing or damaged value never leaves the player under the loading curtain.
  static std::string ContinueLevel();
};
