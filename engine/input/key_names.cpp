/*
 * Builds the table of accepted key names once, on first use, and looks names up in it by exact,
 * case-sensitive match. Mouse buttons 0 to 2 translate to names that are in the same table.
 */
#include "engine/input/key_names.h"

#include <algorithm>

namespace engine {

const std::vector<std::string>& KnownKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (char c = 'A'; c <= 'Z'; ++c) k.emplace_back(1, c);
    for (int d = 0; d <= 9; ++d) k.push_back("Alpha" + std::to_string(d));
    for (int f = 1; f <= 12; ++f) k.push_back("F" + std::to_string(f));
    for (const char* n : {"Escape", "Space", "Return", "Tab", "Backspace", "Delete", "LeftShift", "RightShift",
                          "LeftControl", "RightControl", "LeftAlt", "RightAlt", "UpArrow", "DownArrow",
                          "LeftArrow", "RightArrow", "Mouse0", "Mouse1", "Mouse2"})
      k.emplace_back(n);
    return k;
  }();
  return keys;
}

bool IsKnownKey(std::string_view name) {
  const auto& keys = KnownKeys();
  return std::find(keys.begin(), keys.end(), name) != keys.end();
}

std::string_view MouseButtonKey(int button) {
  switch (button) {
    case 0: return "Mouse0";
    case 1: return "Mouse1";
    case 2: return "Mouse2";
    // The empty view is not in the table either, so IsKnownKey turns it down if a caller passes it
    // on.
    default: return {};
  }
}

}  // namespace engine
