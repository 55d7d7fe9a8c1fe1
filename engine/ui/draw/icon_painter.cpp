/*
 * Composites colours onto an image pixel by pixel, with coverage taken from a yes-or-no region or
 * from a shade function. Both painters convert pixel positions to the unit square and pass the
 * result to BlendOver, so calls stack in the order they are made. The In functions are point tests
 * from which regions can be built.
 */
#include "engine/ui/draw/icon_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// Source-over compositing of one colour with coverage a onto a pixel.
void BlendOver(uint8_t* px, Color color, float a) {
  float dstA = static_cast<float>(px[3]) / 255.f;
  // Half coverage over a half-opaque pixel gives 0.5 + 0.5 * 0.5 = 0.75.
  float outA = a + dstA * (1 - a);
  const float src[3] = {color.r, color.g, color.b};
  for (int c = 0; c < 3; ++c) {
    float dst = static_cast<float>(px[c]) / 255.f;
    // Dividing by outA returns the colour to the image's non-premultiplied form; the test avoids 0
    // / 0 on a transparent result.
    float v = outA > 0 ? (Clamp01(src[c]) * a + dst * dstA * (1 - a)) / outA : 0;
    px[c] = static_cast<uint8_t>(std::lround(Clamp01(v) * 255));
  }
  px[3] = static_cast<uint8_t>(std::lround(Clamp01(outA) * 255));
}
}  // namespace

void PaintLayer(RgbaImage& image, Color color, const IconRegion& region) {
  constexpr int kSamples = 4;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(image.width);
          // Rows run from the top while v runs up, hence the flip. Samples lie at 0.125, 0.375,
          // 0.625 and 0.875 of the pixel.
          float v = 1 - (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(image.height);
          hits += region({u, v}) ? 1 : 0;
        }
      // An opaque colour hit by 4 of the 16 samples is blended with coverage 0.25.
      if (hits) BlendOver(image.At(x, y), color, color.a * static_cast<float>(hits) / (kSamples * kSamples));
    }
}

void PaintShade(RgbaImage& image, const IconShade& shade) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(image.width);
      float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height);
      Color c = shade({u, v});
      if (c.a > 0) BlendOver(image.At(x, y), c, Clamp01(c.a));
    }
}

bool InCircle(Vec2 p, Vec2 centre, float radius) { return (p - centre).Length() <= radius; }

bool InRing(Vec2 p, Vec2 centre, float outer, float inner) {
  float d = (p - centre).Length();
  return d <= outer && d >= inner;
}

bool InBox(Vec2 p, Vec2 lo, Vec2 hi, float r) {
  if (p.x < lo.x || p.x > hi.x || p.y < lo.y || p.y > hi.y) return false;
  // Finds the closest point of the box shrunk by r, so only the corners get rounded. Needs r of at
  // most half the shorter side, or the clamp bounds would cross.
  Vec2 nearest{std::clamp(p.x, lo.x + r, hi.x - r), std::clamp(p.y, lo.y + r, hi.y - r)};
  return (p - nearest).Length() <= r;
}

bool InCapsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = ab.x * ab.x + ab.y * ab.y;
  // Position of the closest point along the segment, held between its ends. When a equals b it
  // stays 0 and the capsule becomes a circle.
  float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.f, 1.f) : 0.f;
  return (p - (a + ab * t)).Length() <= radius;
}

bool InPolygon(Vec2 p, std::initializer_list<Vec2> points) {
  std::vector<Vec2> v(points);
  bool inside = false;
  // Counts edges crossed by a ray to the right; an odd count means inside, whichever way the
  // points wind. Horizontal edges fail the first test, so the division never meets zero.
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    if ((v[i].y > p.y) != (v[j].y > p.y) &&
        p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return inside;
}

}  // namespace engine
