#pragma once
// The keyboard and mouse. Keys feed their names (key_names.h); the input model's bindings
// (input_bindings.h) make the game's buttons of them, as they do for a script's keys. The mouse
// feeds the pointer, its motion (Mouse X / Mouse Y, also while locked), its buttons and the wheel.
// Events SDL makes up from touches are left out: fingers arrive as touches.
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/window/screen_mapping.h"

namespace engine {

class KeyboardMouse {
 public:
  // True when the event was this device's; pressed is set when a key or button went down.
  bool Handle(const SDL_Event& e, const ScreenMapping& screen, bool& pressed);
  // Asked on a left press before the widgets see it; true keeps the press and its release from
  // them (an open drop-down list takes presses on its rows).
  std::function<bool(Vec2)> takePress;
  void FocusLost() { leftTaken_ = false; }

 private:
  void Key(const SDL_KeyboardEvent& k, bool down, bool& pressed);
  bool leftTaken_ = false;
};

}  // namespace engine
