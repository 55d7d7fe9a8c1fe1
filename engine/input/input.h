#pragma once
// Input, read by name. One model is fed by two sources: scripted input (the headless runner and
// tests call SetAxis, SetButton, PressKey, ...) and the window's devices (InputSource). Both go
// through the same calls, so a script sees exactly what a player's fingers would produce.
//
// Frame rule: keys and buttons change at the start of a frame (InputSystem in BeginFrame). A change
// made between frames, or during a frame, is seen from the next frame on; "down" and "up" are
// true for exactly one frame each, and a tap that goes down and up before the next frame is
// still seen, down on one frame and up on the next. Axis values and the pointer position are
// values, not events: they change at once.
//
// Names: axes and buttons are free names ("Horizontal", "Run", "Pause"; see input_bindings.h for
// the ones the keyboard and mouse drive); keys are the names in key_names.h. Screen positions are
// pixels from the bottom-left corner, y upward.
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/input/input_state.h"
#include "engine/input/touch.h"
#include "engine/input/virtual_axis.h"

namespace engine {

class Input {
 public:
  // ---- reading --------------------------------------------------------------------------------
  // The strongest of: the scripted value, the registered virtual axes, the bound keys, the mouse.
  // No smoothing, so GetAxis and GetAxisRaw agree.
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
  // A button is held while it is set or one of its bound keys is held.
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static bool GetKey(std::string_view key);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition() { return TheInputState().pointer; }
  static Vec2 mouseScrollDelta() { return TheInputState().scroll; }  // notches this frame
  static int touchCount() { return static_cast<int>(touches().size()); }
  static const std::vector<Touch>& touches() { return TheInputState().touches.touches(); }
  // An index out of range gives a canceled touch with id -1, and an error in the log.
  static Touch GetTouch(int index);

  // ---- scripted input -------------------------------------------------------------------------
  static void SetAxis(std::string_view name, float value);  // stays until changed
  static void SetButton(std::string_view name, bool down);
  static void PressButton(std::string_view name);           // down for one frame, then up
  static void SetKey(std::string_view key, bool down);      // unknown key names are logged and ignored
  static void PressKey(std::string_view key);
  static void SetPointerPosition(Vec2 screenPoint);
  static void BeginTouch(int fingerId, Vec2 screenPoint);
  static void MoveTouch(int fingerId, Vec2 screenPoint);
  static void EndTouch(int fingerId);
  static void CancelTouch(int fingerId);

  // ---- virtual axes ---------------------------------------------------------------------------
  // Several handles may feed one name; the strongest value wins.
  static VirtualAxis RegisterVirtualAxis(std::string_view name);

  // ---- pointer --------------------------------------------------------------------------------
  // The window applies these to the system pointer each frame.
  static bool cursorVisible() { return TheInputState().cursorVisible; }
  static void SetCursorVisible(bool visible) { TheInputState().cursorVisible = visible; }
  static CursorLockMode cursorLockState() { return TheInputState().cursorLock; }
  static void SetCursorLockState(CursorLockMode mode) { TheInputState().cursorLock = mode; }

  // ---- frame ----------------------------------------------------------------------------------
  static void AdvanceFrame();  // InputSystem, at the start of each frame
  static void Reset();         // nothing held, no touches, no virtual axes, pointer shown and free

 private:
  static bool ButtonHeld(std::string_view name, bool before);
};

}  // namespace engine
