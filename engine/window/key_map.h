#pragma once
// SDL keys to the key names of engine/input/key_names.h. Keys go by their place on the keyboard
// (scancodes), so W A S D walk on every layout.
#include <SDL.h>

#include <string_view>

namespace engine {

// Empty for a key the game has no name for.
std::string_view KeyNameForScancode(SDL_Scancode code);
// SDL's button numbers to ours: left 0, right 1, middle 2; -1 for the others.
int MouseButtonIndex(Uint8 sdlButton);

}  // namespace engine
