/*
 * Offers each event to the keyboard and mouse, then the controllers, then the fingers, stopping at
 * the first that claims it. Presses gather in otherPress_ until TakeOtherPress clears it.
 */
#include "engine/window/device_router.h"

#include "engine/input/input_source.h"

namespace engine {

bool DeviceRouter::Handle(const SDL_Event& e, const ScreenMapping& screen) {
  bool pressed = false, began = false;
  bool mine = keyboardMouse_.Handle(e, screen, pressed) || controllers_.Handle(e, pressed) ||
              fingers_.Handle(e, screen, began);
  // A finger reports through began, which is left out here, so a touch does not count as another
  // device's press.
  otherPress_ = otherPress_ || pressed;
  return mine;
}

void DeviceRouter::FocusLost() {
  // Must come before Forget, which drops the holds without telling the model.
  InputSource::FocusLost();
  feed_.Forget();
  keyboardMouse_.FocusLost();
  controllers_.FocusLost();
  fingers_.FocusLost();
}

void DeviceRouter::DeclareButtons() {
  for (const char* b : {"Interact", "Pause", "Flashlight", "Inventory", "Crouch", "Run", "Submit", "Cancel", "InventoryUse",
                        "Drop", "InventoryDrop", "InventorySort", "InventoryEquip", "InventorySwap", "InventoryCancel"})
    InputSource::Button(b, false);
}

void DeviceRouter::SetPressFilter(std::function<bool(Vec2)> takePress) {
  keyboardMouse_.takePress = takePress;
  fingers_.takePress = std::move(takePress);
}

}  // namespace engine
