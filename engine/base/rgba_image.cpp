/*
 * Converts between float colours and stored bytes, wrapping reads at the edges and dropping writes
 * outside.
 */
#include "engine/base/rgba_image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
int Wrap(int i, int n) {
  int m = i % n;
  return m < 0 ? m + n : m;
}
// Rounds to nearest, so a byte read as b / 255 is written back as the same b.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

Color RgbaImage::WrappedColor(int x, int y) const {
  if (empty()) return Color::Black();
  const uint8_t* p = At(Wrap(x, width), Wrap(y, height));
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void RgbaImage::SetColor(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = At(x, y);
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

}  // namespace engine
