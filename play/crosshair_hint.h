#pragma once
// The small crosshair in the middle of the view: dim while there is nothing to use, bright while
// the interact button is offered (the ray, or a volume, found something usable).
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

class CrosshairHint : public engine::Component {
  MURK_COMPONENT(CrosshairHint, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, offer);  // the interact button
  MURK_FIELD(engine::Color, idleColor) = {0.93f, 0.9f, 0.78f, 0.45f};
  MURK_FIELD(engine::Color, usableColor) = {1, 0.96f, 0.82f, 1};

  void LateUpdate() override;
};
