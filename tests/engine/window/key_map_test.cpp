/*
 * Pins the translation from SDL's key and button codes to the names and indices the engine reads,
 * first by samples and then by a sweep of the whole scancode range against the input model's own
 * list.
 */
#include "engine/window/key_map.h"

#include <gtest/gtest.h>

#include "engine/input/key_names.h"

namespace engine::test {
namespace {

TEST(KeyMap, KeysGetTheNamesTheGameReads) {
  struct Case {
    SDL_Scancode code;
    const char* name;
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, "A"},           {SDL_SCANCODE_Z, "Z"},           {SDL_SCANCODE_1, "Alpha1"},
      {SDL_SCANCODE_9, "Alpha9"},      {SDL_SCANCODE_0, "Alpha0"},      {SDL_SCANCODE_F1, "F1"},
      {SDL_SCANCODE_F12, "F12"},       {SDL_SCANCODE_ESCAPE, "Escape"}, {SDL_SCANCODE_KP_ENTER, "Return"},
      {SDL_SCANCODE_LCTRL, "LeftControl"}, {SDL_SCANCODE_RSHIFT, "RightShift"}, {SDL_SCANCODE_UP, "UpArrow"},
      {SDL_SCANCODE_CAPSLOCK, ""},     {SDL_SCANCODE_UNKNOWN, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyNameForScancode(c.code), c.name) << c.code;
}

TEST(KeyMap, EveryNameGivenIsOneTheInputModelKnows) {
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    std::string_view name = KeyNameForScancode(static_cast<SDL_Scancode>(code));
    // An empty name means the key is not mapped, which is allowed.
    if (!name.empty()) {
      EXPECT_TRUE(IsKnownKey(name)) << name;
    }
  }
}

TEST(KeyMap, MouseButtons) {
  EXPECT_EQ(MouseButtonIndex(SDL_BUTTON_LEFT), 0);
  // SDL numbers the buttons left 1, middle 2, right 3, so the index is not simply the SDL number
  // less one.
  EXPECT_EQ(MouseButtonIndex(SDL_BUTTON_RIGHT), 1);
  EXPECT_EQ(MouseButtonIndex(SDL_BUTTON_MIDDLE), 2);
  EXPECT_EQ(MouseButtonIndex(SDL_BUTTON_X1), -1);
}

}  // namespace
}  // namespace engine::test
