#pragma once
// Sets how far the main camera sees, per scene: 1500 while a scene is loaded, 400 once it is unloaded.
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

class ChangeCamDistance : public engine::Component {
  MURK_COMPONENT(ChangeCamDistance, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Camera>, mainCamera);

  void Start() override;
  void OnDestroy() override;

 private:
  int loaded_ = 0, unloaded_ = 0;
};

// Writes the names of the objects tagged "Player" to the log every debugInterval seconds.
class PlayerDebug : public engine::Component {
  MURK_COMPONENT(PlayerDebug, engine::Component)
 public:
  MURK_FIELD(float, debugInterval) = 3;

  void Start() override;

 private:
  engine::Task LogPlayers();
};
