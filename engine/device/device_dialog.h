#pragma once
// A small dialog of the game's own, drawn with its UI widgets above everything: a title, a line
// of text and a row of buttons. The stand-ins of the platform's prompts show it in the window;
// the pointer is freed while it is up and its lock given back when it closes.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

class DeviceDialog {
 public:
  // choose(i) runs once, with the index of the button pressed, after the dialog is gone.
  static Ref<GameObject> Open(const std::string& name, const std::string& title, const std::string& body,
                              const std::vector<std::string>& buttons, std::function<void(int)> choose);
  // Closes without a choice.
  static void Close(Ref<GameObject>& dialog);
  // A widget object under parent, placed by anchors, position and size (the device panels' layout).
  static GameObject* Child(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size);
};

}  // namespace engine
