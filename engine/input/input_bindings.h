#pragma once
// The keyboard and mouse map: which raw keys drive which axes and buttons, the same for the
// window's keys and a script's `key` lines. Controllers and the on-screen controls feed the same
// names through virtual axes and SetButton.
//
//   "Horizontal"  A / D, LeftArrow / RightArrow      "Run"         LeftShift
//   "Vertical"    S / W, DownArrow / UpArrow         "Crouch"      C, LeftControl
//   "Mouse X"     mouse motion x times 0.1           "Pause"       Escape, P
//   "Mouse Y"     mouse motion y times 0.1           "Interact"    E, Mouse0
//   "Mouse ScrollWheel"  wheel notches times 0.1     "Flashlight"  F
//                                                    "Inventory"   Tab, I
//                                                    "Submit"      Return
//                                                    "Cancel"      Escape
#include <span>
#include <string_view>

namespace engine {

struct KeyAxisBinding {
  std::string_view axis, negative, positive;
};
struct KeyButtonBinding {
  std::string_view button, key;
};

std::span<const KeyAxisBinding> KeyAxisBindings();
std::span<const KeyButtonBinding> KeyButtonBindings();

inline constexpr float kMouseAxisPerPixel = 0.1f;
inline constexpr float kScrollAxisPerNotch = 0.1f;

// Axis and button names the model knows without anyone having set them.
bool IsBuiltInAxis(std::string_view name);
bool IsBuiltInButton(std::string_view name);

}  // namespace engine
