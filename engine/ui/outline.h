#pragma once
// A frame drawn just outside its object's rectangle, over the object's own graphic and under its
// children: the highlight that marks the chosen one of a row of buttons. Switching the component
// off hides the frame.
#include "engine/base/math.h"
#include "engine/scene/game_object.h"

namespace engine {

class Outline : public Component {
  MURK_COMPONENT(Outline, Component)
 public:
  MURK_FIELD(Color, effectColor) = Color{0.91f, 0.87f, 0.63f, 1};
  // Thickness across (x) and up (y), in the rectangle's own units.
  MURK_FIELD(Vec2, effectDistance) = Vec2{6, 6};
};

}  // namespace engine
