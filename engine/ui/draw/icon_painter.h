#pragma once
// Paints icons from shapes: each layer is a region of the unit square (u right, v up) filled with
// one colour over what is there, smoothed by sampling each pixel 4 x 4 times. Soft pictures (the
// damage screen's blood and smear) are shades instead: a colour and coverage at every point.
#include <functional>
#include <initializer_list>

#include "engine/base/math.h"
#include "engine/base/rgba_image.h"

namespace engine {

using IconRegion = std::function<bool(Vec2 p)>;

using IconShade = std::function<Color(Vec2 p)>;  // alpha is the coverage there

void PaintLayer(RgbaImage& image, Color color, const IconRegion& region);
// Once per pixel, at its centre: the shade should be smooth already.
void PaintShade(RgbaImage& image, const IconShade& shade);

// Regions, in unit-square coordinates.
bool InCircle(Vec2 p, Vec2 centre, float radius);
bool InRing(Vec2 p, Vec2 centre, float outer, float inner);
bool InBox(Vec2 p, Vec2 lo, Vec2 hi, float cornerRadius = 0);
bool InCapsule(Vec2 p, Vec2 a, Vec2 b, float radius);
bool InPolygon(Vec2 p, std::initializer_list<Vec2> points);

}  // namespace engine
