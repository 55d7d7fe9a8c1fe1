#pragma once
// Paints icons from shapes: each layer is a region of the unit square (u right, v up) filled with
// one colour over what is there, smoothed by sampling each pixel 4 x 4 times.
#include <functional>
#include <initializer_list>

#include "engine/base/math.h"
#include "engine/ui/draw/rgba_image.h"

namespace engine {

using IconRegion = std::function<bool(Vec2 p)>;

void PaintLayer(RgbaImage& image, Color color, const IconRegion& region);

// Regions, in unit-square coordinates.
bool InCircle(Vec2 p, Vec2 centre, float radius);
bool InRing(Vec2 p, Vec2 centre, float outer, float inner);
bool InBox(Vec2 p, Vec2 lo, Vec2 hi, float cornerRadius = 0);
bool InCapsule(Vec2 p, Vec2 a, Vec2 b, float radius);
bool InPolygon(Vec2 p, std::initializer_list<Vec2> points);

}  // namespace engine
