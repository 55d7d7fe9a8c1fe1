#pragma once
// Runs a list of calls each time a named input button goes down, from any device or a script:
// how a key such as F reaches an operation the game's buttons call (the flashlight's switch).
// While time stands still (the pause panel is up) presses are ignored unless whilePaused is set.
#include <string>

#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"

namespace engine {

class InputButtonEvents : public Component {
  MURK_COMPONENT(InputButtonEvents, Component)
 public:
  MURK_FIELD(std::string, button);
  MURK_FIELD(EventList, onPress);
  MURK_FIELD(bool, whilePaused) = false;

  void Update() override;
};

}  // namespace engine
