// The office rooms: old yellow wallpaper, damp carpet, suspended ceiling tiles and their light panels.
#include "engine/base/noise.h"
#include "engine/render/procedural/texture_generators.h"

using namespace engine;
using namespace engine::texgen;

namespace {

RgbaImage MakeWallpaper(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color paper{0.80f, 0.71f, 0.42f, 1}, stain{0.50f, 0.40f, 0.20f, 1};
  return Paint(size, size, [&](float u, float v) {
    // Eight faint stripe pairs across the 2 m tile, with a thin printed line between them.
    float stripe = 0.5f + 0.5f * std::sin(u * 2.f * kPi * 8.f);
    float line = 1.f - SmoothStep(0.0015f, 0.004f, LineDistance(u + 1.f / 32.f, 8));
    float fibre = n.Fbm(u, v, 64, 2);
    float tone = n.Fbm(u, v, 3, 3);
    Color c = Shade(paper, 0.93f + 0.05f * stripe - 0.05f * line + 0.06f * (fibre - 0.5f) + 0.10f * (tone - 0.5f));
    // Water stains: a few faint blotches with a darker tide mark at their rim, and grime running down.
    float s = n.Fbm(u, v + 0.2f * n.Value(u, v, 2), 3, 4);
    float inside = SmoothStep(0.62f, 0.70f, s);
    float rim = SmoothStep(0.60f, 0.63f, s) * (1.f - SmoothStep(0.63f, 0.67f, s));
    float streak = SmoothStep(0.55f, 0.8f, n.Value(u, v, 24, 2)) * 0.12f;
    c = Lerp(c, stain, inside * 0.28f + rim * 0.25f + streak);
    return c;
  });
}

RgbaImage MakeCarpet(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color base{0.50f, 0.45f, 0.30f, 1}, damp{0.30f, 0.29f, 0.20f, 1};
  return Paint(size, size, [&](float u, float v) {
    int x = static_cast<int>(u * static_cast<float>(size)), y = static_cast<int>(v * static_cast<float>(size));
    float fibre = HashUnit(seed, x, y) - 0.5f;
    float tuft = n.Fbm(u, v, 96, 2) - 0.5f;
    float mottle = n.Fbm(u, v, 8, 3) - 0.5f;
    Color c = Shade(base, 1.f + 0.16f * fibre + 0.22f * tuft + 0.25f * mottle);
    float wet = SmoothStep(0.52f, 0.70f, n.Fbm(u, v, 3, 4));
    return Lerp(c, damp, wet * 0.6f);
  });
}

RgbaImage MakeCeilingTiles(uint32_t seed, int size) {
  TileNoise n(seed);
  const int tiles = 3;  // 2 m of texture: three 67 cm tiles
  const Color board{0.80f, 0.77f, 0.64f, 1}, bar{0.55f, 0.53f, 0.46f, 1}, stain{0.58f, 0.48f, 0.27f, 1};
  return Paint(size, size, [&](float u, float v) {
    int tx = static_cast<int>(u * tiles), ty = static_cast<int>(v * tiles);
    float tone = 0.94f + 0.08f * HashUnit(seed, tx, ty);
    // Pinholes of the mineral board.
    int x = static_cast<int>(u * static_cast<float>(size)), y = static_cast<int>(v * static_cast<float>(size));
    float pin = HashUnit(seed ^ 0x9e37u, x, y) > 0.93f ? 0.82f : 1.f;
    Color c = Shade(board, tone * pin * (0.96f + 0.08f * n.Fbm(u, v, 32, 2)));
    // Some tiles sag under an old leak.
    if (HashUnit(seed ^ 0x51u, tx, ty) > 0.6f) {
      float s = n.Fbm(u, v, 6, 3);
      c = Lerp(c, stain, SmoothStep(0.55f, 0.68f, s) * 0.55f);
    }
    float seam = std::min(LineDistance(u, tiles), LineDistance(v, tiles));
    float grid = 1.f - SmoothStep(0.006f, 0.011f, seam);
    float shadow = 1.f - SmoothStep(0.011f, 0.02f, seam);
    c = Shade(c, 1.f - 0.12f * shadow);
    return Lerp(c, bar, grid);
  });
}

RgbaImage MakeLightPanel(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color glow{1.f, 0.98f, 0.86f, 1}, frame{0.62f, 0.61f, 0.56f, 1};
  return Paint(size, size, [&](float u, float v) {
    // A prismatic diffuser: a fine grid of tiny pyramids catching the tubes behind.
    float prism = std::min(LineDistance(u, 48), LineDistance(v, 48)) * 48.f;
    // Two tubes glow brighter behind the diffuser, along u.
    float tubes = 0.5f + 0.5f * std::cos(v * 2.f * kPi * 2.f);
    Color c = Shade(glow, 0.86f + 0.10f * tubes + 0.05f * prism - 0.03f * n.Value(u, v, 8));
    float edge = std::min(std::min(u, 1.f - u), std::min(v, 1.f - v));
    return Lerp(c, frame, 1.f - SmoothStep(0.035f, 0.05f, edge));
  });
}

const TextureRecipe kTextures[] = {
    {"wallpaper", MakeWallpaper, 256},
    {"carpet", MakeCarpet, 256},
    {"ceiling_tiles", MakeCeilingTiles, 256},
    {"light_panel", MakeLightPanel, 128},
};
const bool kDefined = ProceduralTextures::Define(kTextures);

}  // namespace
