#pragma once
// RGBA8 pixels, rows from the top, as the generators make them and the GPU and PNG writer take them.
// Colours are in display (sRGB) space.
#include <cstdint>
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  PixelImage() = default;
  PixelImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255) {}
  bool empty() const { return width <= 0 || height <= 0; }
  // Coordinates wrap, so neighbours across an edge are the texture's own tiling neighbours.
  Color Get(int x, int y) const;
  void Set(int x, int y, Color c);  // channels clamped to [0, 1]
};

// Fills every pixel from fn(u, v) with u = x / width, v = y / height.
template <typename F>
PixelImage Paint(int w, int h, F&& fn) {
  PixelImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.Set(x, y, fn(static_cast<float>(x) / static_cast<float>(w), static_cast<float>(y) / static_cast<float>(h)));
  return img;
}

}  // namespace engine
