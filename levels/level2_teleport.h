#pragma once
// The way out of Level 2: walking into the volume loads the run level at once, with no loading
// screen. A destination this build does not have is refused: the player stays and is told so.
#include <string>

#include "engine/scene/game_object.h"

class Level2Teleport : public engine::Component {
  MURK_COMPONENT(Level2Teleport, engine::Component)
 public:
  MURK_FIELD(std::string, sceneToLoadName) = "RunForYourLifeLevel";

  void OnTriggerEnter(engine::Collider* other) override;

 private:
  bool refused_ = false;  // said once, not at every step into the volume
};
