#pragma once
// The light around the player: point lights tinted by the surfaces about them, materials tinted by
// nearby colour sources, lamps that brighten near walls, a sky kept on the camera, no fog.
#include <vector>

#include "engine/render/light.h"
#include "engine/scene/game_object.h"

// Every 3 seconds tints its point light with the mean colour that five random rays read off the
// textures around it; a void (nothing read) keeps the last colour.
class ColorAverager : public engine::Component {
  MURK_COMPONENT(ColorAverager, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Light>, pointLight);
  MURK_FIELD(engine::Color, lastValidColor) = engine::Color::White();

  static constexpr int kRays = 5;
  static constexpr float kPeriod = 3;

  // The mean of the pixels the rays read, or opaque black when none did.
  engine::Color GetAverageColor() const;

  void Start() override;

 private:
  engine::Task Sample();
};

// A marker: its colour, weighted by intensity, tints DynamicAmbientLights within reach.
class ColorSource : public engine::Component {
  MURK_COMPONENT(ColorSource, engine::Component)
 public:
  MURK_FIELD(engine::Color, color) = engine::Color::White();
  MURK_FIELD(float, intensity) = 1;

  void OnEnable() override;
  void OnDestroy() override;
  // Every source that has been enabled and not destroyed (a disabled one still tints, as before).
};

class DynamicAmbientLight : public engine::Component {
  MURK_COMPONENT(DynamicAmbientLight, engine::Component)
 public:
  MURK_FIELD(engine::Color, currentAmbientColor) = engine::Color::White();
  MURK_FIELD(float, ambientIntensity) = 0;

  static constexpr float kReach = 10;

  void Update() override;
};

// Brightens its light as the object nears a wall and puts it out in open space.
class LightClose : public engine::Component {
  MURK_COMPONENT(LightClose, engine::Component)
 public:
  MURK_FIELD(engine::LayerMask, wallLayer);
  MURK_FIELD(engine::Ref<engine::Light>, controlledLight);
  MURK_FIELD(float, checkInterval) = 0.1f;
  MURK_FIELD(float, maxIntensity) = 0.35f;
  MURK_FIELD(float, safeDistance) = 3;
  MURK_FIELD(float, maxDistance) = 1;
  MURK_FIELD(float, intensityChangeSpeed) = 1;

  // The intensity aimed at with the nearest wall d away; negative: out at once.
  float TargetIntensity(float d) const;

  void Start() override;

 private:
  engine::Task Check();
};

// Keeps a sky or cloud object centred on the camera.
class CloudsEffect : public engine::Component {
  MURK_COMPONENT(CloudsEffect, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, cameraTransform);

  void Start() override;
  void Update() override;

 private:
  engine::Transform* thisTransform = nullptr;
};

// Keeps the sky's fog switched off.
class fogcontroller94 : public engine::Component {
  MURK_COMPONENT(fogcontroller94, engine::Component)
 public:
  void Update() override;
};
