#pragma once
// A scene light. Switching it off is disabling the component.
#include "engine/scene/game_object.h"

namespace engine {

MURK_ENUM(LightType, Spot, Directional, Point)
MURK_ENUM(LightShadows, None, Hard, Soft)

class Light : public Component {
  MURK_COMPONENT(Light, Component)
 public:
  MURK_FIELD(LightType, type) = LightType::Point;
  MURK_FIELD(Color, color);
  MURK_FIELD(float, intensity) = 1;
  MURK_FIELD(float, range) = 10;
  MURK_FIELD(float, spotAngle) = 30;  // full cone, degrees
  MURK_FIELD(LightShadows, shadows) = LightShadows::None;
  MURK_FIELD(LayerMask, cullingMask);

  // Whether a world point is within reach (always for a directional light) and, for a spot, inside the cone.
  bool Reaches(Vec3 point) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
