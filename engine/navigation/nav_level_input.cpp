#include "engine/navigation/nav_level_input.h"

namespace engine {

void AddLevelGeometry(NavInputBuilder& input, const LevelGeometry& geometry) {
  for (const GeometryBox& b : geometry.boxes) {
    bool roof = b.surface == "wall" || b.surface == "ceiling";
    // Floors and free boxes (steps, furniture) keep their tops; headroom decides the rest.
    input.AddBox(b.center, b.size, b.rotation, kNavAreaWalkable, roof ? kNavAreaNotWalkable : kNavAreaWalkable);
  }
}

}  // namespace engine
