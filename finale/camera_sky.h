#pragma once
// A level's own sky colour on the player's camera, which arrives from the level before with that
// level's colour: set when the level begins.
#include "engine/scene/game_object.h"

class CameraSky : public engine::Component {
  MURK_COMPONENT(CameraSky, engine::Component)
 public:
  MURK_FIELD(engine::Color, sky) = engine::Color::White();
  MURK_FIELD(float, farClip) = 0;  // how far the eye reaches; 0 leaves the camera's own

  void Start() override;
};
