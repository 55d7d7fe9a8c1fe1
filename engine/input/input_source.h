#pragma once
// Where the window's devices enter the input model. The window translates its events to these
// calls (key names from key_names.h; positions in pixels from the bottom-left, so it flips y).
// They feed the same model as the scripted calls of Input.
#include <string_view>

#include "engine/base/math.h"

namespace engine {

class InputSource {
 public:
  static void KeyDown(std::string_view key);
  static void KeyUp(std::string_view key);
  static void MouseButton(int button, bool down);
  static void MouseMoved(Vec2 position);    // absolute pointer position
  static void MouseDelta(Vec2 deltaPixels); // relative motion, also while the pointer is locked
  static void MouseWheel(Vec2 notches);
  static void TouchBegan(int fingerId, Vec2 position);
  static void TouchMoved(int fingerId, Vec2 position);
  static void TouchEnded(int fingerId, Vec2 position);
  static void TouchCanceled(int fingerId);
  static void Button(std::string_view name, bool down);
  static void Axis(std::string_view name, float value);
  // Losing the window lets go of every key, button and finger, so none stays stuck down.
  static void FocusLost();
};

}  // namespace engine
