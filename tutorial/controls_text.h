#pragma once
// A tutorial or hint text in the words of the device it is played on: the touch entry speaks of the
// on-screen stick and buttons, the desktop entry of the mouse and the keys. In the desktop entry
// {0}, {1}, ... are the keys the actions in `actions` are bound to now, so a key moved in the
// settings is the key the text names. Filled each time the panel shows.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"

class ControlsText : public engine::Component {
  MURK_COMPONENT(ControlsText, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Text>, UI_Text);  // this object's own text when unset
  MURK_FIELD(std::string, section) = "Tutorial";
  MURK_FIELD(std::string, touchKey);
  MURK_FIELD(std::string, desktopKey);
  // Key-binding actions: "Vertical+", "Interact", "Flashlight", ...
  MURK_FIELD(std::vector<std::string>, actions);

  // The text for this device as it stands now.
  std::string Wording() const;

  void OnEnable() override;
};
