/*
 * Answers input questions by name from one shared InputState, and holds the calls that write into
 * it. Axis and button reads merge what was set directly with the keys bound to the name; a name
 * nobody knows is warned about and reads as zero or not held. AdvanceFrame must run once per
 * frame: it steps keys, buttons and touches and makes the gathered mouse motion current.
 */
#include "engine/input/input.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/input/input_bindings.h"
#include "engine/input/key_names.h"

namespace engine {

namespace {

// Null both for an unknown name and for a known key that was never set; reading adds no entry, and
// callers take null as not held.
const InputControl* FindKey(std::string_view key) {
  if (!IsKnownKey(key)) {
    WarnUnknownInputOnce("key", key);
    return nullptr;
  }
  auto& keys = TheInputState().keys;
  auto it = keys.find(key);
  return it == keys.end() ? nullptr : &it->second;
}

bool KeyHeld(std::string_view key, bool before) {
  const InputControl* c = FindKey(key);
  return c && (before ? c->heldBefore() : c->held());
}

// Unlike FindKey, creates the control on first use.
InputControl* KeyToSet(std::string_view key) {
  if (!IsKnownKey(key)) {
    WarnUnknownInputOnce("key", key);
    return nullptr;
  }
  return &TheInputState().keys[std::string(key)];
}

// Compares by size, not sign, and a tie keeps the earlier value: a scripted 1 against a held A
// (-1) on "Horizontal" stays 1.
void KeepStrongest(float& best, float v) {
  if (std::abs(v) > std::abs(best)) best = v;
}

}  // namespace

float Input::GetAxis(std::string_view name) {
  InputState& s = TheInputState();
  float best = 0;
  bool known = IsBuiltInAxis(name);
  if (auto it = s.scriptedAxes.find(name); it != s.scriptedAxes.end()) {
    KeepStrongest(best, it->second);
    known = true;
  }
  for (auto& axis : s.virtualAxes)
    if (axis->name == name) {
      KeepStrongest(best, axis->value);
      known = true;
    }
  // Both keys of a pair held cancel out: 1 - 1 = 0.
  for (const KeyAxisBinding& b : KeyAxisBindings())
    if (b.axis == name) KeepStrongest(best, (KeyHeld(b.positive, false) ? 1.f : 0.f) - (KeyHeld(b.negative, false) ? 1.f : 0.f));
  if (name == "Mouse X" && s.mouseDelta.x != 0) KeepStrongest(best, LookAxis(s.mouseDelta.x));
  if (name == "Mouse Y" && s.mouseDelta.y != 0) KeepStrongest(best, LookAxis(s.mouseDelta.y));
  if (name == "Mouse ScrollWheel") KeepStrongest(best, s.scroll.y * kScrollAxisPerNotch);
  if (!known) WarnUnknownInputOnce("axis", name);
  return best;
}

// Merges the button's own control with its bound keys, for this frame or the one before.
// GetButtonDown and GetButtonUp compare the two merged answers, so pressing Mouse0 while E already
// holds "Interact" gives no second "down", and letting go of one of them gives no "up".
bool Input::ButtonHeld(std::string_view name, bool before) {
  InputState& s = TheInputState();
  bool known = IsBuiltInButton(name);
  bool held = false;
  if (auto it = s.buttons.find(name); it != s.buttons.end()) {
    held = before ? it->second.heldBefore() : it->second.held();
    known = true;
  }
  for (const KeyButtonBinding& b : KeyButtonBindings())
    if (b.button == name) held = held || KeyHeld(b.key, before);
  if (!known) WarnUnknownInputOnce("button", name);
  return held;
}

bool Input::GetButton(std::string_view name) { return ButtonHeld(name, false); }
bool Input::GetButtonDown(std::string_view name) { return ButtonHeld(name, false) && !ButtonHeld(name, true); }
bool Input::GetButtonUp(std::string_view name) { return !ButtonHeld(name, false) && ButtonHeld(name, true); }

bool Input::GetKey(std::string_view key) {
  const InputControl* c = FindKey(key);
  return c && c->held();
}
bool Input::GetKeyDown(std::string_view key) {
  const InputControl* c = FindKey(key);
  return c && c->down();
}
bool Input::GetKeyUp(std::string_view key) {
  const InputControl* c = FindKey(key);
  return c && c->up();
}

bool Input::GetMouseButton(int button) {
  std::string_view key = MouseButtonKey(button);
  // A button without a key name stops here, before GetKey could warn about an empty name.
  return !key.empty() && GetKey(key);
}
bool Input::GetMouseButtonDown(int button) {
  std::string_view key = MouseButtonKey(button);
  return !key.empty() && GetKeyDown(key);
}
bool Input::GetMouseButtonUp(int button) {
  std::string_view key = MouseButtonKey(button);
  return !key.empty() && GetKeyUp(key);
}

Touch Input::GetTouch(int index) {
  const auto& all = touches();
  if (index < 0 || index >= static_cast<int>(all.size())) {
    Log::Error("Input.GetTouch({}): there are {} touches", index, all.size());
    return Touch{};
  }
  return all[static_cast<size_t>(index)];
}

void Input::SetAxis(std::string_view name, float value) {
  // An infinity would outweigh every other source in KeepStrongest until replaced. The earlier
  // value stays.
  if (!std::isfinite(value)) {
    Log::Warning("Input.SetAxis('{}'): ignoring a value that is not a number", name);
    return;
  }
  TheInputState().scriptedAxes[std::string(name)] = value;
}

// Button names are not checked: the first use creates the control, and ButtonHeld counts the name
// as known from then on.
void Input::SetButton(std::string_view name, bool down) { TheInputState().buttons[std::string(name)].Set(down); }
void Input::PressButton(std::string_view name) { TheInputState().buttons[std::string(name)].Press(); }

void Input::SetKey(std::string_view key, bool down) {
  if (InputControl* c = KeyToSet(key)) c->Set(down);
}
void Input::PressKey(std::string_view key) {
  if (InputControl* c = KeyToSet(key)) c->Press();
}

void Input::SetPointerPosition(Vec2 screenPoint) { TheInputState().pointer = screenPoint; }
void Input::BeginTouch(int fingerId, Vec2 p) { TheInputState().touches.Begin(fingerId, p); }
void Input::MoveTouch(int fingerId, Vec2 p) { TheInputState().touches.Move(fingerId, p); }
void Input::EndTouch(int fingerId) { TheInputState().touches.End(fingerId); }
void Input::CancelTouch(int fingerId) { TheInputState().touches.Cancel(fingerId); }

// The state's list and the returned handle share one entry, so a value written to it is what
// GetAxis reads.
VirtualAxis Input::RegisterVirtualAxis(std::string_view name) {
  auto entry = std::make_shared<VirtualAxisEntry>();
  entry->name = std::string(name);
  TheInputState().virtualAxes.push_back(entry);
  return VirtualAxis(std::move(entry));
}

void Input::AdvanceFrame() {
  InputState& s = TheInputState();
  for (auto& [_, c] : s.keys) c.Advance();
  for (auto& [_, c] : s.buttons) c.Advance();
  s.touches.Advance();
  // Motion gathered since the last call is shown for one frame, then the pending sums restart at
  // zero. A second call in the same frame would wipe it before anyone read it.
  s.mouseDelta = s.pendingMouseDelta;
  s.scroll = s.pendingScroll;
  s.pendingMouseDelta = s.pendingScroll = Vec2{};
}

// Key bindings live outside InputState, so the player's own keys survive this.
void Input::Reset() {
  InputState& s = TheInputState();
  // Handles still held by components read as unregistered from now on.
  s = InputState{};
}

}  // namespace engine
