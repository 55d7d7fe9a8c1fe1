#pragma once
// Hooks the input model into the frame: the next frame's key and button changes are applied in
// BeginFrame, and World::Reset clears it. Installed at start-up; Install may be called again.
#include "engine/scene/world.h"

namespace engine {

class InputSystem : public System {
 public:
  SystemOrder Order() const override { return SystemOrder::Input; }
  static void Install();
  void BeginFrame() override;
  void OnReset() override;
};

}  // namespace engine
