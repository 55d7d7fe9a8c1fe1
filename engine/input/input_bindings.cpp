#include "engine/input/input_bindings.h"

#include <algorithm>

#include "engine/input/key_names.h"
#include "engine/time/time.h"

namespace engine {

namespace {
constexpr KeyAxisBinding kDefaultAxes[] = {
    {"Horizontal", "A", "D"},
    {"Horizontal", "LeftArrow", "RightArrow"},
    {"Vertical", "S", "W"},
    {"Vertical", "DownArrow", "UpArrow"},
};
// The controls table of the README; scripted keys and the window's keys both come through here.
constexpr KeyButtonBinding kDefaultButtons[] = {
    {"Run", "LeftShift"},     {"Crouch", "C"},      {"Crouch", "LeftControl"},
    {"Pause", "Escape"},      {"Pause", "P"},       {"Interact", "E"},
    {"Interact", "Mouse0"},   {"Flashlight", "F"},  {"Inventory", "Tab"},
    {"Inventory", "I"},       {"Submit", "Return"}, {"Cancel", "Escape"},
    {"Drop", "G"},  // puts down the thing carried in the hand
    // The bag's actions on the selected slot.
    {"InventoryUse", "U"},    {"InventoryDrop", "Q"}, {"InventorySort", "M"},
    {"InventoryEquip", "E"},  {"InventorySwap", "N"}, {"InventoryCancel", "Escape"},
};
constexpr std::string_view kMouseAxes[] = {"Mouse X", "Mouse Y", "Mouse ScrollWheel"};

// The tables in force: the defaults with the player's own keys in place of the primary ones.
// Key names point into KnownKeys(), which lives as long as the program.
struct Tables {
  KeyAxisBinding axes[std::size(kDefaultAxes)];
  KeyButtonBinding buttons[std::size(kDefaultButtons)];
  Tables() { Fill(); }
  void Fill() {
    std::copy(std::begin(kDefaultAxes), std::end(kDefaultAxes), axes);
    std::copy(std::begin(kDefaultButtons), std::end(kDefaultButtons), buttons);
  }
};
Tables& InForce() {
  static Tables tables;
  return tables;
}

// "Vertical+" is the positive side of the first "Vertical" pair; a button is its first binding.
std::string_view* PrimarySlot(std::string_view action) {
  if (action.size() > 1 && (action.back() == '+' || action.back() == '-')) {
    std::string_view axis = action.substr(0, action.size() - 1);
    for (auto& b : InForce().axes)
      if (b.axis == axis) return action.back() == '+' ? &b.positive : &b.negative;
    return nullptr;
  }
  for (auto& b : InForce().buttons)
    if (b.button == action) return &b.key;
  return nullptr;
}

std::string_view CanonicalKey(std::string_view key) {
  for (const std::string& k : KnownKeys())
    if (k == key) return k;
  return {};
}
}  // namespace

std::string_view PrimaryKey(std::string_view action) {
  std::string_view* slot = PrimarySlot(action);
  return slot ? *slot : std::string_view{};
}

bool RebindPrimaryKey(std::string_view action, std::string_view key) {
  std::string_view* slot = PrimarySlot(action);
  std::string_view canonical = CanonicalKey(key);
  if (!slot || canonical.empty()) return false;
  *slot = canonical;
  return true;
}

void ResetKeyBindings() { InForce().Fill(); }

std::span<const KeyAxisBinding> KeyAxisBindings() { return InForce().axes; }
std::span<const KeyButtonBinding> KeyButtonBindings() { return InForce().buttons; }

float LookAxis(float pixels) {
  float dt = Time::deltaTime();
  return dt > 0 ? pixels * kLookAxisSecondsPerPixel / dt : 0.f;
}

bool IsBuiltInAxis(std::string_view name) {
  return std::any_of(std::begin(kDefaultAxes), std::end(kDefaultAxes), [&](auto& b) { return b.axis == name; }) ||
         std::find(std::begin(kMouseAxes), std::end(kMouseAxes), name) != std::end(kMouseAxes);
}

bool IsBuiltInButton(std::string_view name) {
  return std::any_of(std::begin(kDefaultButtons), std::end(kDefaultButtons), [&](auto& b) { return b.button == name; });
}

}  // namespace engine
