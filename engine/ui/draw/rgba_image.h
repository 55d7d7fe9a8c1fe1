#pragma once
// RGBA8 pixels, rows from the top: icons, rendered texts and screenshots. Colours are display (sRGB)
// values, not premultiplied.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;

  RgbaImage() = default;
  RgbaImage(int w, int h)
      : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  uint8_t* At(int x, int y) { return &pixels[Index(x, y)]; }
  const uint8_t* At(int x, int y) const { return &pixels[Index(x, y)]; }

 private:
  size_t Index(int x, int y) const { return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4; }
};

}  // namespace engine
