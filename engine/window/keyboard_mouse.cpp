/*
 * Passes keyboard and mouse events to InputSource, with mouse positions and movement first
 * converted by the ScreenMapping. A left press is offered to takePress before the input model
 * hears of it, and leftTaken_ carries the answer over to the release.
 */
#include "engine/window/keyboard_mouse.h"

#include "engine/input/input_source.h"
#include "engine/window/key_map.h"

namespace engine {

// A key without a name is dropped and does not count as a press.
void KeyboardMouse::Key(const SDL_KeyboardEvent& k, bool down, bool& pressed) {
  if (k.repeat) return;  // held keys are held; the model needs no auto-repeat
  std::string_view name = KeyNameForScancode(k.keysym.scancode);
  if (name.empty()) return;
  // The input model's bindings turn keys into the game's buttons, as they do for scripted keys.
  if (down) {
    InputSource::KeyDown(name);
    pressed = true;
  } else {
    InputSource::KeyUp(name);
  }
}

bool KeyboardMouse::Handle(const SDL_Event& e, const ScreenMapping& screen, bool& pressed) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(e.key, e.type == SDL_KEYDOWN, pressed);
      return true;
    case SDL_MOUSEMOTION:
      // SDL marks mouse events it made from touches with this id. They are swallowed, so a finger
      // does not act as a mouse as well.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      InputSource::MouseMoved(screen.Point(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      InputSource::MouseDelta(screen.Delta(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      int index = MouseButtonIndex(e.button.button);
      Vec2 p = screen.Point(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // The position goes first, so the button change happens where the click was.
      InputSource::MouseMoved(p);
      if (index == 0) {
        if (down && takePress && takePress(p)) leftTaken_ = true;
        // Copied before the release clears the flag, so a taken press swallows its release too and
        // the model sees neither half. It does not set pressed either.
        bool taken = leftTaken_;
        if (!down) leftTaken_ = false;
        if (taken) return true;
      }
      // Buttons with index -1 are not sent, yet pressing one still sets pressed.
      if (index >= 0) InputSource::MouseButton(index, down);
      pressed = pressed || down;
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // Flipped means SDL reports the wheel reversed, so -1 turns it back.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      InputSource::MouseWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
