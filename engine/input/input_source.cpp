/*
 * Turns device events into changes of the shared input state. Most go through the same Input
 * setters that scripts use, while mouse motion and wheel notches are summed in pending fields
 * until Input::AdvanceFrame publishes them.
 */
#include "engine/input/input_source.h"

#include "engine/input/input.h"
#include "engine/input/key_names.h"

namespace engine {

void InputSource::KeyDown(std::string_view key) { Input::SetKey(key, true); }
void InputSource::KeyUp(std::string_view key) { Input::SetKey(key, false); }

void InputSource::MouseButton(int button, bool down) {
  std::string_view key = MouseButtonKey(button);
  if (!key.empty()) Input::SetKey(key, down);
}

void InputSource::MouseMoved(Vec2 position) { Input::SetPointerPosition(position); }

// Adds instead of assigning, because several events may arrive within one frame: moves of 3 and 4
// pixels must read as 7.
void InputSource::MouseDelta(Vec2 d) {
  InputState& s = TheInputState();
  s.pendingMouseDelta = s.pendingMouseDelta + d;
}

void InputSource::MouseWheel(Vec2 notches) {
  InputState& s = TheInputState();
  s.pendingScroll = s.pendingScroll + notches;
}

void InputSource::TouchBegan(int fingerId, Vec2 p) { Input::BeginTouch(fingerId, p); }
void InputSource::TouchMoved(int fingerId, Vec2 p) { Input::MoveTouch(fingerId, p); }
void InputSource::TouchEnded(int fingerId, Vec2 p) {
  // The final position goes in before the end, since the finger may lift at a point no move event
  // reported.
  Input::MoveTouch(fingerId, p);
  Input::EndTouch(fingerId);
}
void InputSource::TouchCanceled(int fingerId) { Input::CancelTouch(fingerId); }
void InputSource::Button(std::string_view name, bool down) { Input::SetButton(name, down); }
void InputSource::Axis(std::string_view name, float value) { Input::SetAxis(name, value); }

// Key releases may not be delivered once focus is gone, which would leave keys stuck down. Taps
// still queued are dropped too, but scripted axis values stay as they are.
void InputSource::FocusLost() {
  InputState& s = TheInputState();
  for (auto& [_, c] : s.keys) c.Release();
  for (auto& [_, c] : s.buttons) c.Release();
  s.touches.CancelAll();
}

}  // namespace engine
