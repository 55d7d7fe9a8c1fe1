#include "engine/ui/draw/damage_sprites.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/noise.h"
#include "engine/ui/draw/icon_painter.h"

namespace engine {

namespace {

constexpr float kAspect = 16.f / 9.f;

float Smooth(float lo, float hi, float x) {
  float t = Clamp01((x - lo) / (hi - lo));
  return t * t * (3 - 2 * t);
}

// Distance to the nearest edge, in picture heights.
float EdgeDistance(Vec2 p) { return std::min({p.x * kAspect, (1 - p.x) * kAspect, p.y, 1 - p.y}); }

struct Drip {
  float x, length, width;  // in picture heights; x across, from the left
};

std::vector<Drip> Drips() {
  const uint32_t seed = SeedFromName("blood_frame_drips");
  std::vector<Drip> drips;
  for (int i = 0; i < 16; ++i) {
    // Crowded towards the corners, where the frame is thickest, a few across the middle.
    float t = HashUnit(seed, i, 0);
    float across = i % 3 == 0 ? 0.2f + 0.6f * t : (i % 2 ? 0.02f + 0.22f * t : 0.76f + 0.22f * t);
    float length = 0.12f + 0.3f * HashUnit(seed, i, 1) * HashUnit(seed, i, 2) + (i % 3 == 0 ? 0.f : 0.08f);
    float width = 0.004f + 0.007f * HashUnit(seed, i, 3);
    drips.push_back({across * kAspect, length, width});
  }
  return drips;
}

// How much of a drip covers the point: a thread thinning downwards that ends in a round drop.
float DripCover(const Drip& d, float x, float down) {
  float endY = d.length;
  float aa = 0.0015f;
  float cover = 0;
  if (down <= endY) {
    float w = d.width * (1.0f - 0.45f * down / endY);
    cover = 1 - Smooth(w - aa, w + aa, std::abs(x - d.x));
  }
  float r = d.width * 1.7f;
  float dist = std::hypot(x - d.x, down - endY);
  return std::max(cover, 1 - Smooth(r - aa, r + aa, dist));
}

}  // namespace

void PaintBloodFrame(RgbaImage& image) {
  const TileNoise noise(SeedFromName("blood_frame"));
  const std::vector<Drip> drips = Drips();
  PaintShade(image, [&](Vec2 p) {
    float edge = EdgeDistance(p);
    // A ragged band along the edges, thicker in the corners.
    float rag = noise.Fbm(p.x, p.y, 6, 4);
    float band = 0.05f + 0.11f * rag;
    float corner = Smooth(0.62f, 1.05f, std::hypot((p.x - 0.5f) * kAspect, p.y - 0.5f) / 0.98f);
    float frame = std::max(1 - Smooth(band * 0.4f, band, edge), corner * (0.55f + 0.45f * rag));
    float x = p.x * kAspect, down = 1 - p.y;
    float drip = 0;
    for (const Drip& d : drips) drip = std::max(drip, DripCover(d, x, down));
    float a = std::max(frame, drip);
    if (a <= 0.002f) return Color{0, 0, 0, 0};
    // Darker where it is thick, with clots of near black.
    float depth = Smooth(0.0f, 0.12f, band - edge) * 0.6f + 0.4f * noise.Value(p.x, p.y, 24);
    float clot = Smooth(0.62f, 0.8f, noise.Value(p.x + 0.37f, p.y, 12));
    Color wet{0.62f, 0.04f, 0.03f, 1}, dried{0.24f, 0.01f, 0.01f, 1};
    Color c = wet * (1 - depth) + dried * depth;
    c = c * (1 - 0.6f * clot);
    // The drips catch a little light down their middle.
    if (drip > frame) c = c + Color{0.12f, 0.02f, 0.02f, 0} * drip;
    c.a = Clamp01(a * (0.78f + 0.22f * depth));
    return c;
  });
}

void PaintBlurSmear(RgbaImage& image) {
  const TileNoise noise(SeedFromName("blur_smear"));
  PaintShade(image, [&](Vec2 p) {
    float edge = EdgeDistance(p);
    // A few soft sideways wipes, as if smeared across the eyes, broken up so they read as smudges
    // rather than lines, and a haze that thickens away from the centre.
    float wipe = noise.Value(p.x + 0.3f * noise.Value(p.x, p.y, 3), p.y, 2, 7);
    float smudge = noise.Fbm(p.x, p.y, 4, 3);
    float outer = 1 - Smooth(0.05f, 0.45f, edge);
    float a = 0.26f + 0.4f * outer + 0.22f * Smooth(0.4f, 0.9f, wipe) * smudge;
    float shade = 0.82f + 0.18f * smudge;
    return Color{shade, shade * 0.97f, shade * 0.9f, Clamp01(a)};
  });
}

}  // namespace engine
