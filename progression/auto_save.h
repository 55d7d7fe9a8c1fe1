#pragma once
// Saves the cloud variables every four minutes of game time (a pause does not count), for as long
// as its object lives; it survives scene changes. Each one keeps its own loop.
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class AutoSave : public engine::Component {
  MURK_COMPONENT(AutoSave, engine::Component)
 public:
  static constexpr double kInterval = 240;

  void Awake() override;
  void Start() override;

 private:
  engine::Task SaveForever();
};
