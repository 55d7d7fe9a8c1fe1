#pragma once
// Hooks the user interface into the frame: cross-fades advance after Update and the timed
// sequences, and World::Reset drops them and puts the screen size back. Installed at start-up.
#include "engine/scene/world.h"

namespace engine {

class Graphic;

class UISystem : public System {
 public:
  SystemOrder Order() const override { return SystemOrder::UI; }
  static void Install();
  static void TrackFade(Graphic* graphic);
  void AfterUpdate() override;
  void OnReset() override;
};

}  // namespace engine
