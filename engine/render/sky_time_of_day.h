#pragma once
// The sky's clock: the hour of day (0 to 24) and whether it is night, and the sky's fog switch.
// Levels with a day-night cycle carry one; game code sets the hour, reads the night flag and may
// switch the fog off (the air then stays clear whatever the scene's environment asks for).
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

class SkyTimeOfDay : public Component {
  MURK_COMPONENT(SkyTimeOfDay, Component)
 public:
  MURK_FIELD(float, hour) = 12;
  MURK_FIELD(float, nightStartHour) = 20;  // night runs from here, across midnight,
  MURK_FIELD(float, nightEndHour) = 6;     // to here
  MURK_FIELD(float, dayLengthMinutes) = 0;  // real minutes per 24 hours; 0 keeps the hour still
  MURK_FIELD(bool, fog) = true;

  void SetHour(float h);
  MURK_OP(SetHour)
  bool IsNight() const;
  MURK_OP(IsNight)
  void SetFog(bool on) { fog = on; }
  MURK_OP(SetFog)
  // False while an active sky in the loaded scenes has its fog switched off.
  static bool FogAllowed();

  void Update() override;
};

}  // namespace engine
