#pragma once
// A picture in the world that always faces the camera (a dropped item's icon). The sprite names
// the same pictures widgets show; the window step supplies their pixels.
#include "engine/scene/game_object.h"
#include "engine/scene/ui_assets.h"

namespace engine {

class SpriteRenderer : public Component {
  MURK_COMPONENT(SpriteRenderer, Component)
 public:
  MURK_FIELD(SpriteRef, sprite);
  MURK_FIELD(Color, color);
  MURK_FIELD(float, size) = 0.4f;  // height in world units; the width follows the picture

  void OnEnable() override;
  void OnDisable() override;
};

// Corners of a sprite's quad facing a camera: centre, and half extents along the camera's right
// and up (shared by the window's pass and tests).
struct SpriteQuad {
  Vec3 center, right, up;
};
SpriteQuad FacingQuad(Vec3 center, Vec3 cameraRight, Vec3 cameraUp, float height, float aspect);

}  // namespace engine
