#pragma once
// The keyboard and mouse map: which raw keys drive which axes and buttons, the same for the
// window's keys and a script's `key` lines. Controllers and the on-screen controls feed the same
// names through virtual axes and SetButton.
//
//   "Horizontal"  A / D, LeftArrow / RightArrow      "Run"         LeftShift
//   "Vertical"    S / W, DownArrow / UpArrow         "Crouch"      C, LeftControl
//   "Mouse X"     mouse motion x (LookAxis)          "Pause"       Escape, P
//   "Mouse Y"     mouse motion y (LookAxis)          "Interact"    E, Mouse0
//   "Mouse ScrollWheel"  wheel notches times 0.1     "Flashlight"  F
//                                                    "Inventory"   Tab, I
//                                                    "Submit"      Return
//                                                    "Cancel"      Escape
//                                                    "Drop"        G
//   the bag's actions: "InventoryUse" U, "InventoryDrop" Q, "InventorySort" M, "InventoryEquip" E,
//   "InventorySwap" N, "InventoryCancel" Escape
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

// The player's own keys. An action is a button ("Run") or one side of an axis ("Vertical+" is
// the key that drives it to 1); rebinding replaces its primary (first) key and keeps the others
// (the arrows still walk when W moves). Empty / false for an unknown action or key name.
std::string_view PrimaryKey(std::string_view action);
bool RebindPrimaryKey(std::string_view action, std::string_view key);
// Every key back to the table above.
void ResetKeyBindings();

// The look axes are a turn rate: the player turns by axis x sensitivity x 2 x frame time. A pointer
// moves by pixels in a frame, so its axis value is pixels x this / frame time, and each pixel turns
// the same whatever the frame rate (0.1 degree at the middle sensitivity, 5).
inline constexpr float kLookAxisSecondsPerPixel = 0.01f;
inline constexpr float kScrollAxisPerNotch = 0.1f;

// The look axis value for a pointer's travel this frame (0 while game time stands still).
float LookAxis(float pixels);

// Axis and button names the model knows without anyone having set them.
bool IsBuiltInAxis(std::string_view name);
bool IsBuiltInButton(std::string_view name);

}  // namespace engine
