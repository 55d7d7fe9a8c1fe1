/*
 * Finds the game's name for an SDL key and its index for a mouse button. Letters, digits and
 * function keys are reached by arithmetic in one table of made strings, and other keys by a search
 * through a short list. The views returned point into static storage, so they outlive the call.
 */
#include "engine/window/key_map.h"

#include <array>
#include <string>

namespace engine {

namespace {

struct Named {
  SDL_Scancode code;
  std::string_view name;
};

// Both Enter keys share one name, so the game can't tell them apart.
constexpr Named kNamed[] = {
    {SDL_SCANCODE_ESCAPE, "Escape"},      {SDL_SCANCODE_SPACE, "Space"},        {SDL_SCANCODE_RETURN, "Return"},
    {SDL_SCANCODE_KP_ENTER, "Return"},    {SDL_SCANCODE_TAB, "Tab"},            {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_DELETE, "Delete"},      {SDL_SCANCODE_LSHIFT, "LeftShift"},   {SDL_SCANCODE_RSHIFT, "RightShift"},
    {SDL_SCANCODE_LCTRL, "LeftControl"},  {SDL_SCANCODE_RCTRL, "RightControl"}, {SDL_SCANCODE_LALT, "LeftAlt"},
    {SDL_SCANCODE_RALT, "RightAlt"},      {SDL_SCANCODE_UP, "UpArrow"},         {SDL_SCANCODE_DOWN, "DownArrow"},
    {SDL_SCANCODE_LEFT, "LeftArrow"},     {SDL_SCANCODE_RIGHT, "RightArrow"},
};

// Names of the ranges, made once so the views stay valid.
const std::array<std::string, 26 + 10 + 12>& RangeNames() {
  // Letters fill 0 to 25, digits 26 to 35 by value, F1 to F12 36 to 47. KeyNameForScancode uses
  // the same offsets, so the two must change together.
  static const auto names = [] {
    std::array<std::string, 26 + 10 + 12> n;
    for (int i = 0; i < 26; ++i) n[static_cast<size_t>(i)] = std::string(1, static_cast<char>('A' + i));
    for (int d = 0; d < 10; ++d) n[static_cast<size_t>(26 + d)] = "Alpha" + std::to_string(d);
    for (int f = 0; f < 12; ++f) n[static_cast<size_t>(36 + f)] = "F" + std::to_string(f + 1);
    return n;
  }();
  return names;
}

}  // namespace

// Relies on SDL numbering each range without gaps. The 3 key is two past the 1 key, so 26 + 1 + 2
// = 29, which is Alpha3; F5 gives 36 + 4 = 40.
std::string_view KeyNameForScancode(SDL_Scancode code) {
  const auto& names = RangeNames();
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return names[static_cast<size_t>(code - SDL_SCANCODE_A)];
  // SDL puts 1 .. 9 first and 0 after them, as the keyboard does.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return names[static_cast<size_t>(26 + 1 + (code - SDL_SCANCODE_1))];
  if (code == SDL_SCANCODE_0) return names[26];
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return names[static_cast<size_t>(36 + (code - SDL_SCANCODE_F1))];
  for (const Named& n : kNamed)
    if (n.code == code) return n.name;
  return {};
}

// SDL counts left, middle, right, so the last two change places here.
int MouseButtonIndex(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace engine
