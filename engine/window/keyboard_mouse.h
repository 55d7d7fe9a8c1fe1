#pragma once
// The keyboard and mouse. Keys feed their names (key_names.h) and, through the button feed, the
// game's buttons the input map does not bind to keys itself:
//   E Interact, Escape Pause, F Flashlight, Tab and I Inventory, Left Ctrl Crouch
// (W A S D / arrows, Left Shift and C come from input_bindings.h). The mouse feeds the pointer, its
// motion (Mouse X / Mouse Y, also while locked), its buttons and the wheel. Events SDL makes up
// from touches are left out: fingers arrive as touches.
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/window/button_feed.h"
#include "engine/window/screen_mapping.h"

namespace engine {

struct KeyButton {
  const char* key;
  const char* button;
};
// The table above, for the controls help and the tests.
const std::vector<KeyButton>& WindowKeyButtons();

class KeyboardMouse {
 public:
  explicit KeyboardMouse(ButtonFeed& feed) : feed_(feed) {}
  // True when the event was this device's; pressed is set when a key or button went down.
  bool Handle(const SDL_Event& e, const ScreenMapping& screen, bool& pressed);
  // Asked on a left press before the widgets see it; true keeps the press and its release from
  // them (an open drop-down list takes presses on its rows).
  std::function<bool(Vec2)> takePress;
  void FocusLost() { leftTaken_ = false; }

 private:
  void Key(const SDL_KeyboardEvent& k, bool down, bool& pressed);
  ButtonFeed& feed_;
  bool leftTaken_ = false;
};

}  // namespace engine
