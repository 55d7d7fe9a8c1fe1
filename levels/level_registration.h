#pragma once
// Small components a level scene carries to register itself: SaveOpenScene records the scene as
// reached, level94enterer makes "Level 94" the place to continue at, LevelManager starts the
// level on the controller and player that arrived from the previous level (or the scene's own):
// the previous level's run state is dropped and the stored settings applied. The level's own
// values reach a surviving controller and player through their scene entries
// ("survivorTakesOverrides").
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class SaveOpenScene : public engine::Component {
  MURK_COMPONENT(SaveOpenScene, engine::Component)
 public:
  void Start() override;
};

class level94enterer : public engine::Component {
  MURK_COMPONENT(level94enterer, engine::Component)
 public:
  void Awake() override;
};

class LevelManager : public engine::Component {
  MURK_COMPONENT(LevelManager, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, gameControlVar);
  void Awake() override;
  void Start() override;
};
