#pragma once
// Which widgets are drawn, in what order, and which one a screen point hits.
#include <vector>

#include "engine/base/math.h"

namespace engine {

class GameObject;
class Graphic;

// Every active, enabled widget under an active, enabled canvas, back to front: root canvases by
// sortingOrder (then scene order), and inside a canvas in hierarchy order (a later sibling and
// a child draw over what comes before them).
std::vector<Graphic*> GraphicsInDrawOrder();

// The raycast-target widgets containing the point, top-most first.
std::vector<GameObject*> RaycastAll(Vec2 screenPoint);
GameObject* RaycastTop(Vec2 screenPoint);

}  // namespace engine
