#pragma once
// The raw key names that scripts, the window and the game's components agree on:
//   letters "A" .. "Z", digits "Alpha0" .. "Alpha9", "F1" .. "F12",
//   "Escape", "Space", "Return", "Tab", "Backspace", "Delete",
//   "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
//   "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
//   and the mouse buttons "Mouse0" (left), "Mouse1" (right), "Mouse2" (middle).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

bool IsKnownKey(std::string_view name);
const std::vector<std::string>& KnownKeys();
// "Mouse0" for button 0; empty for a button we do not model.
std::string_view MouseButtonKey(int button);

}  // namespace engine
