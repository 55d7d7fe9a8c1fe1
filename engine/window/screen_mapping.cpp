/*
 * Turns SDL's window positions, movements and finger fractions into drawable pixels with y up.
 */
#include "engine/window/screen_mapping.h"

#include <algorithm>

namespace engine {

Vec2 ScreenMapping::Scale() const {
  // A side of zero length scales by 1 instead of dividing by zero.
  return {windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.f, windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.f};
}

Vec2 ScreenMapping::Point(float x, float y) const {
  Vec2 s = Scale();
  // In a window 100 points high at scale 2, y 0 gives 198 and y 99 gives 0.
  return {std::max(0.f, x * s.x), std::max(0.f, (windowSize.y - 1 - y) * s.y)};
}

Vec2 ScreenMapping::Delta(float dx, float dy) const {
  Vec2 s = Scale();
  return {dx * s.x, -dy * s.y};
}

Vec2 ScreenMapping::Fraction(float fx, float fy) const {
  float x = std::clamp(fx, 0.f, 1.f) * drawableSize.x, y = (1 - std::clamp(fy, 0.f, 1.f)) * drawableSize.y;
  // Half-open screen: the far edges belong to the last pixel, not past it.
  return {std::min(x, std::max(0.f, drawableSize.x - 1)), std::min(y, std::max(0.f, drawableSize.y - 1))};
}

}  // namespace engine
