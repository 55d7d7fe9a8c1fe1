/*
 * Converts between float colours and stored bytes. Reads wrap round the edges, whereas writes
 * outside the image are dropped, so drawing past a border does not reappear opposite.
 */
#include "engine/render/procedural/pixel_image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int Wrap(int i, int n) {
  int m = i % n;
  return m < 0 ? m + n : m;
}
// Clamping comes first because an out-of-range value would not fit the byte; 0.5 gives 127.5 and
// rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Color PixelImage::Get(int x, int y) const {
  if (empty()) return Color::Black();
  size_t i = (static_cast<size_t>(Wrap(y, height)) * static_cast<size_t>(width) + static_cast<size_t>(Wrap(x, width))) * 4;
  return {rgba[i] / 255.f, rgba[i + 1] / 255.f, rgba[i + 2] / 255.f, rgba[i + 3] / 255.f};
}

void PixelImage::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  rgba[i] = ToByte(c.r);
  rgba[i + 1] = ToByte(c.g);
  rgba[i + 2] = ToByte(c.b);
  rgba[i + 3] = ToByte(c.a);
}

}  // namespace engine
