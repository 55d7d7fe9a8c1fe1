#include "engine/input/input_bindings.h"

#include <algorithm>

#include "engine/time/time.h"

namespace engine {

namespace {
constexpr KeyAxisBinding kAxes[] = {
    {"Horizontal", "A", "D"},
    {"Horizontal", "LeftArrow", "RightArrow"},
    {"Vertical", "S", "W"},
    {"Vertical", "DownArrow", "UpArrow"},
};
// The controls table of the README; scripted keys and the window's keys both come through here.
constexpr KeyButtonBinding kButtons[] = {
    {"Run", "LeftShift"},     {"Crouch", "C"},      {"Crouch", "LeftControl"},
    {"Pause", "Escape"},      {"Pause", "P"},       {"Interact", "E"},
    {"Interact", "Mouse0"},   {"Flashlight", "F"},  {"Inventory", "Tab"},
    {"Inventory", "I"},       {"Submit", "Return"}, {"Cancel", "Escape"},
    // The bag's actions on the selected slot.
    {"InventoryUse", "U"},    {"InventoryDrop", "Q"}, {"InventorySort", "M"},
    {"InventoryEquip", "E"},  {"InventorySwap", "N"}, {"InventoryCancel", "Escape"},
};
constexpr std::string_view kMouseAxes[] = {"Mouse X", "Mouse Y", "Mouse ScrollWheel"};
}  // namespace

std::span<const KeyAxisBinding> KeyAxisBindings() { return kAxes; }
std::span<const KeyButtonBinding> KeyButtonBindings() { return kButtons; }

float LookAxis(float pixels) {
  float dt = Time::deltaTime();
  return dt > 0 ? pixels * kLookAxisSecondsPerPixel / dt : 0.f;
}

bool IsBuiltInAxis(std::string_view name) {
  return std::any_of(std::begin(kAxes), std::end(kAxes), [&](auto& b) { return b.axis == name; }) ||
         std::find(std::begin(kMouseAxes), std::end(kMouseAxes), name) != std::end(kMouseAxes);
}

bool IsBuiltInButton(std::string_view name) {
  return std::any_of(std::begin(kButtons), std::end(kButtons), [&](auto& b) { return b.button == name; });
}

}  // namespace engine
