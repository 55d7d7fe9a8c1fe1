#pragma once
// The one input model behind Input and InputSource. Internal to engine/input.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/input/input_control.h"
#include "engine/input/touch.h"
#include "engine/input/virtual_axis.h"

namespace engine {

enum class CursorLockMode { None, Locked, Confined };

struct InputState {
  std::map<std::string, InputControl, std::less<>> keys, buttons;
  std::map<std::string, float, std::less<>> scriptedAxes;
  std::vector<std::shared_ptr<VirtualAxisEntry>> virtualAxes;
  TouchTracker touches;
  Vec2 pointer;
  Vec2 pendingMouseDelta, mouseDelta;
  Vec2 pendingScroll, scroll;
  bool cursorVisible = true;
  CursorLockMode cursorLock = CursorLockMode::None;
  std::set<std::string, std::less<>> warned;  // unknown names already reported
};

// Lives for the whole run, so handles released at exit still find it.
InputState& TheInputState();
void WarnUnknownInputOnce(std::string_view what, std::string_view name);

}  // namespace engine
