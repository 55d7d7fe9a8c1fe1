#pragma once
// SDL gives positions in window points with y down (fingers in 0..1 of the window); the input
// model wants drawable pixels with y up. On a high-density screen a point is several pixels.
#include "engine/base/math.h"

namespace engine {

struct ScreenMapping {
  Vec2 windowSize{1, 1};    // points
  Vec2 drawableSize{1, 1};  // pixels

  Vec2 Scale() const;
  Vec2 Point(float x, float y) const;      // the top-left point lands on the top row of pixels
  Vec2 Delta(float dx, float dy) const;
  Vec2 Fraction(float fx, float fy) const;  // 0..1 across the window, y down
};

}  // namespace engine
