#pragma once
// Marks the parent of the stalkers' patrol waypoints: its children, in order, are the waypoints.
// The sphere size and colour are for the editor's view of the level only.
#include <cstdint>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class WayPoints : public engine::Component {
  MURK_COMPONENT(WayPoints, engine::Component)
 public:
  MURK_FIELD(float, m_sphereDrawRadius) = 0.5f;
  MURK_FIELD(engine::Color, m_color) = engine::Color{1, 0.2f, 0.2f, 1};
};
