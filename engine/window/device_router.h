#pragma once
// Every input device of the window, feeding the one input model through InputSource: keyboard
// and mouse, game controllers, fingers. The window hands it each SDL event and calls Update once
// a frame before the world's frame.
#include <SDL.h>

#include <functional>
#include <utility>

#include "engine/window/button_feed.h"
#include "engine/window/game_controllers.h"
#include "engine/window/keyboard_mouse.h"
#include "engine/window/screen_mapping.h"
#include "engine/window/touch_fingers.h"

namespace engine {

class DeviceRouter {
 public:
  DeviceRouter() : controllers_(feed_) {}

  // True when the event was a device's.
  bool Handle(const SDL_Event& e, const ScreenMapping& screen);
  void Update(float dt) {
    controllers_.Update(dt);
    fingers_.FrameStarted();
  }
  // The window lost focus: nothing stays held.
  void FocusLost();
  // Makes the buttons these devices feed known to the model before their first press, so the
  // game may read them from the first frame without being told they do not exist.
  static void DeclareButtons();
  // Asked on a mouse press or a finger going down, before the widgets see it (see KeyboardMouse).
  void SetPressFilter(std::function<bool(Vec2)> takePress);

  // Since the last call, a key, mouse button or controller button went down (the touch controls
  // then step aside).
  bool TakeOtherPress() { return std::exchange(otherPress_, false); }

  ButtonFeed& feed() { return feed_; }
  GameControllers& controllers() { return controllers_; }
  TouchFingers& fingers() { return fingers_; }

 private:
  ButtonFeed feed_;
  KeyboardMouse keyboardMouse_;
  GameControllers controllers_;
  TouchFingers fingers_;
  bool otherPress_ = false;
};

}  // namespace engine
