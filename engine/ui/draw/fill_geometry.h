#pragma once
// The part of a rectangle that a filled image shows (health and battery bars, radial timers), as
// triangles with sprite coordinates, so the sprite is cut rather than squeezed.
#include <vector>

#include "engine/ui/draw/ui_draw_item.h"
#include "engine/ui/image.h"

namespace engine {

// amount is clamped to 0..1; nothing for 0 or an empty rectangle. Origins as Image::fillOrigin
// says; Radial90's are the corners bottom-left, top-left, top-right, bottom-right.
std::vector<UIVertex> FillTriangles(const Rect& r, Image::FillMethod method, int origin, bool clockwise, float amount);

}  // namespace engine
