#pragma once
// The small panels of the game's own that the platform's stand-ins put up in the window: a dialog
// (a title, a line of text and a row of buttons) and the rewarded video's sponsor panel. The device
// facilities only ask for them; the window, which has the UI widgets, installs what builds them
// (engine/window/device_panel_widgets.h). With nothing installed nothing is shown.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

class DevicePanels {
 public:
  struct Dialog {
    std::string name, title, body;
    std::vector<std::string> buttons;
  };
  // choose(i) runs once, with the index of the button pressed, after the dialog is gone.
  using Choice = std::function<void(int)>;
  using DialogBuilder = std::function<Ref<GameObject>(const Dialog&, Choice choose)>;
  // The sponsor panel while it is up, and what sets its countdown line.
  struct Sponsor {
    Ref<GameObject> root;
    std::function<void(const std::string&)> setCountdown;
  };
  using SponsorBuilder =
      std::function<Sponsor(const std::string& title, const std::string& skipLabel, std::function<void()> skip)>;

  static void Install(DialogBuilder dialog, SponsorBuilder sponsor);
  // An empty reference (or panel) when nothing is installed.
  static Ref<GameObject> OpenDialog(const Dialog& dialog, Choice choose);
  static Sponsor OpenSponsor(const std::string& title, const std::string& skipLabel, std::function<void()> skip);
  // Closes a panel without a choice.
  static void Close(Ref<GameObject>& panel);
};

}  // namespace engine
