#pragma once
// What sets lamps flickering: the lamps around an object (the player carries one), the space key
// on a test bench, and the slow pulse of an emergency lamp.
#include "atmosphere/light_flickering.h"

// Lamps whose colliders on the "Flicker" layer lie within reach flicker; those whose colliders
// touch the sphere while their centres lie beyond it are stopped.
class FlickeringControl : public engine::Component {
  MURK_COMPONENT(FlickeringControl, engine::Component)
 public:
  MURK_FIELD(float, minLightDistance) = 30;

  void Update() override;
};

class SpacebarToFlicker : public engine::Component {
  MURK_COMPONENT(SpacebarToFlicker, engine::Component)
 public:
  MURK_FIELD(engine::Ref<LightFlickering>, lightFlickering);

  void Update() override;
};

// Swings the light of its object between 0.5 and its starting intensity.
class EmergencyLightFlicker : public engine::Component {
  MURK_COMPONENT(EmergencyLightFlicker, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Light>, lightSource);
  MURK_FIELD(float, baseIntensity) = 0;
  // The pulse's time scale, one for every emergency lamp.
  static inline float baseFlickerTime = 0.4f;

  void Start() override;
  void Update() override;
};
