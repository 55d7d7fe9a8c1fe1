#pragma once
// The navigation input of a scene's level geometry: every box solid, and only what one can stand on
// walkable. The tops of walls and ceiling slabs are roofs over the level; were they walkable, a
// monster put at a random walkable point could land up there.
#include "engine/navigation/nav_input_builder.h"
#include "engine/scene/level_geometry.h"

namespace engine {

void AddLevelGeometry(NavInputBuilder& input, const LevelGeometry& geometry);

}  // namespace engine
