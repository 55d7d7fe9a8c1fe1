#pragma once
// Screenshots: the frame as drawn, world and UI, read back before the swap, written as PNG.
#include <string>

#include "engine/base/rgba_image.h"

namespace engine {

// The bound framebuffer (the window's back buffer, or an offscreen target), rows from the top,
// made opaque: the window's alpha channel is blending leftovers, not transparency.
RgbaImage ReadFramebuffer(int width, int height);
// False with the reason.
bool SavePng(const std::string& path, const RgbaImage& image, std::string& error);

}  // namespace engine
