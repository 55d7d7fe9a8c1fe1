#pragma once
// The open sky of a level with a day-night cycle, driven by its clock: the sun (and by night the
// moon) moves across it and lights the ground, the sky, the fog and the ambient light pass from day
// through dusk to night, the street lamps come on after dark, and the day's and the night's
// ambience trade places. It raises scene-wired events at dusk (a warning before the night) and at
// daybreak.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/gl/render_environment.h"
#include "engine/render/light.h"
#include "engine/render/sky_time_of_day.h"
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"

class DaySky : public engine::Component {
  MURK_COMPONENT(DaySky, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::SkyTimeOfDay>, clock);
  MURK_FIELD(engine::Ref<engine::Light>, sun);  // a directional light
  MURK_FIELD(engine::Ref<engine::RenderEnvironment>, environment);
  MURK_FIELD(engine::Ref<engine::GameObject>, sunDisc);
  MURK_FIELD(engine::Ref<engine::GameObject>, moonDisc);
  MURK_FIELD(float, discDistance) = 70;
  MURK_FIELD(float, farClip) = 0;  // how far the eye reaches under this sky; 0 leaves the camera's own
  MURK_FIELD(engine::Color, daySky) = engine::Color{0.62f, 0.78f, 0.94f, 1};
  MURK_FIELD(engine::Color, duskSky) = engine::Color{0.85f, 0.5f, 0.32f, 1};
  MURK_FIELD(engine::Color, nightSky) = engine::Color{0.03f, 0.04f, 0.08f, 1};
  MURK_FIELD(engine::Color, dayAmbient) = engine::Color{0.68f, 0.7f, 0.72f, 1};
  MURK_FIELD(engine::Color, nightAmbient) = engine::Color{0.07f, 0.08f, 0.13f, 1};
  MURK_FIELD(engine::Color, sunColor) = engine::Color{1.0f, 0.95f, 0.85f, 1};
  MURK_FIELD(engine::Color, moonColor) = engine::Color{0.45f, 0.55f, 0.8f, 1};
  MURK_FIELD(float, sunIntensity) = 1.3f;
  MURK_FIELD(float, moonIntensity) = 0.12f;
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, nightLights);
  MURK_FIELD(engine::Ref<engine::AudioSource>, dayAmbience);
  MURK_FIELD(engine::Ref<engine::AudioSource>, nightAmbience);
  MURK_FIELD(float, ambienceVolume) = 0.4f;
  MURK_FIELD(float, duskHour) = 19;
  MURK_FIELD(engine::EventList, duskEvent);
  MURK_FIELD(engine::EventList, daybreakEvent);

  // 1 in full day, 0 at night, in between while the sun is low.
  float Daylight() const;
  MURK_OP(Daylight)

  void Start() override;
  void Update() override;

 private:
  void Apply(float hour);
  float lastHour_ = -1;
  bool wasNight_ = false;
};
