#pragma once
// The ears of the scene, usually on the player's camera. The first enabled listener is the active one;
// with none enabled nothing is heard. volume is the game's global volume.
#include "engine/scene/clamped.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflection.h"

namespace engine {

class AudioListener : public Component {
  MURK_COMPONENT(AudioListener, Component)
 public:
  static inline Clamped01 volume{1.f};
  // Holds every source that does not ignore it, as the pause menu of a game may want.
  static inline bool pause = false;
  static AudioListener* active();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
