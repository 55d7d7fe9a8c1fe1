#pragma once
// Records what a component sees of one button and one key in each Update.
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"

namespace engine::test {

class InputProbe : public Component {
  MURK_COMPONENT(InputProbe, Component)
 public:
  std::string button = "Pause", key = "E";
  struct Seen {
    bool held, down, up;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> buttonFrames, keyFrames;

  void Update() override {
    buttonFrames.push_back({Input::GetButton(button), Input::GetButtonDown(button), Input::GetButtonUp(button)});
    keyFrames.push_back({Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)});
  }
};

}  // namespace engine::test
