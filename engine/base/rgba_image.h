#pragma once
// RGBA8 pixels, rows from the top: the generated textures, icons, rendered texts and screenshots, as
// the GPU and the PNG writer take them. Colours are display (sRGB) values, not premultiplied.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;

  RgbaImage() = default;
  // Transparent black: what painters lay shapes over and a text is blitted into.
  static RgbaImage Clear(int w, int h) { return RgbaImage(w, h, 0); }
  // Opaque white: what a texture generator starts from.
  static RgbaImage White(int w, int h) { return RgbaImage(w, h, 255); }

  bool empty() const { return width <= 0 || height <= 0; }
  // The pixel's four bytes; x and y must be inside.
  uint8_t* At(int x, int y) { return &pixels[Index(x, y)]; }
  const uint8_t* At(int x, int y) const { return &pixels[Index(x, y)]; }
  // Coordinates wrap, so neighbours across an edge are the texture's own tiling neighbours. Black
  // for an empty image.
  Color WrappedColor(int x, int y) const;
  // Channels clamped to [0, 1]; a pixel outside the image is left alone.
  void SetColor(int x, int y, Color c);

 private:
  RgbaImage(int w, int h, uint8_t fill)
      : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, fill) {}
  size_t Index(int x, int y) const { return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4; }
};

// An opaque image with every pixel from fn(u, v), u = x / width, v = y / height.
template <typename F>
RgbaImage Paint(int w, int h, F&& fn) {
  RgbaImage img = RgbaImage::White(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.SetColor(x, y, fn(static_cast<float>(x) / static_cast<float>(w), static_cast<float>(y) / static_cast<float>(h)));
  return img;
}

}  // namespace engine
