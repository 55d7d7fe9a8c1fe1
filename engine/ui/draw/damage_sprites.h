#pragma once
// The damage screen's full-screen pictures, painted by code in a 16:9 frame: a blood vignette with
// drips running down from the top edge, and the smear that blurs the view for a moment after a hit.
#include "engine/base/rgba_image.h"

namespace engine {

inline constexpr int kDamageSpriteWidth = 640, kDamageSpriteHeight = 360;

void PaintBloodFrame(RgbaImage& image);
void PaintBlurSmear(RgbaImage& image);

}  // namespace engine
