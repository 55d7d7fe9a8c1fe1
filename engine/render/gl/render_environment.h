#pragma once
// Fog and ambient light of a scene. The render model has no fog of its own, so a scene that wants
// other air than the default adds a RenderEnvironment; the latest enabled one is in force.
#include "engine/scene/game_object.h"

namespace engine {

// What the renderer uses; these defaults are the stale, yellow air of the office levels.
struct EnvironmentSettings {
  bool fog = true;
  Color fogColor = Color{0.22f, 0.215f, 0.14f, 1};
  float fogDensity = 0.045f;  // per metre: the light left after d metres is exp(-density * d)
  Color ambientLight = Color{0.15f, 0.15f, 0.10f, 1};
};

class RenderEnvironment : public Component {
  MURK_COMPONENT(RenderEnvironment, Component)
 public:
  MURK_FIELD(bool, fog) = EnvironmentSettings{}.fog;
  MURK_FIELD(Color, fogColor) = EnvironmentSettings{}.fogColor;
  MURK_FIELD(float, fogDensity) = EnvironmentSettings{}.fogDensity;
  MURK_FIELD(Color, ambientLight) = EnvironmentSettings{}.ambientLight;

  // The latest enabled one on an active object, or null.
  static RenderEnvironment* Current();

  void OnEnable() override;
  void OnDisable() override;
};

// The current component's values, or the defaults without one.
EnvironmentSettings CurrentEnvironment();

}  // namespace engine
