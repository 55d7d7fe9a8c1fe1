// Bare surfaces and props: concrete, wood, metal, rust, and the monsters' skin and eyes.
#include "engine/base/noise.h"
#include "engine/render/procedural/texture_generators.h"

namespace engine {

using namespace texgen;

RgbaImage MakeConcrete(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color base{0.54f, 0.53f, 0.50f, 1}, wet{0.36f, 0.36f, 0.33f, 1};
  return Paint(size, size, [&](float u, float v) {
    // Turns u and v back into whole pixel coordinates for the per-pixel hash; at the stock 256, a
    // power of two, the round trip is exact.
    int x = static_cast<int>(u * static_cast<float>(size)), y = static_cast<int>(v * static_cast<float>(size));
    float pore = HashUnit(seed, x, y) > 0.97f ? 0.7f : 1.f;
    // The altered seed gives a second hash per pixel, so the grit does not follow the pores.
    float grit = HashUnit(seed ^ 0x3u, x, y) - 0.5f;
    Color c = Shade(base, pore * (1.f + 0.25f * (n.Fbm(u, v, 6, 4) - 0.5f) + 0.08f * grit));
    return Lerp(c, wet, SmoothStep(0.55f, 0.72f, n.Fbm(u, v, 3, 3)) * 0.5f);
  });
}

RgbaImage MakeWood(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color early{0.52f, 0.36f, 0.20f, 1}, late{0.34f, 0.22f, 0.11f, 1};
  return Paint(size, size, [&](float u, float v) {
    // Growth rings across v, bent by noise; fine grain streaks along u.
    float bend = n.Fbm(u, v, 2, 3);
    // Fourteen whole rings fit between v = 0 and v = 1, so the phase matches where the tile
    // repeats; a fractional count would leave a seam.
    float ring = 0.5f + 0.5f * std::sin((v * 14.f + bend * 2.f) * 2.f * kPi);
    float grain = n.Value(u, v, 6, 160);
    Color c = Lerp(early, late, SmoothStep(0.3f, 0.9f, ring) * 0.8f);
    return Shade(c, 0.88f + 0.22f * grain);
  });
}

RgbaImage MakeMetal(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color steel{0.58f, 0.59f, 0.60f, 1};
  return Paint(size, size, [&](float u, float v) {
    float brushed = n.Value(u, v, 256, 4) * 0.6f + n.Value(u, v, 96, 2) * 0.4f;
    float smudge = n.Fbm(u, v, 4, 3);
    // With brushed at 1 and no smudge the factor is 1; with brushed at 0 and a full smudge it is
    // 0.85 - 0.12 = 0.73.
    return Shade(steel, 0.85f + 0.15f * brushed - 0.12f * SmoothStep(0.55f, 0.75f, smudge));
  });
}

RgbaImage MakeRust(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color rust{0.46f, 0.22f, 0.09f, 1}, dark{0.24f, 0.11f, 0.05f, 1}, paint{0.40f, 0.45f, 0.40f, 1};
  return Paint(size, size, [&](float u, float v) {
    float f = n.Fbm(u, v, 8, 4);
    Color c = Lerp(rust, dark, SmoothStep(0.4f, 0.7f, f));
    // Flakes of the old paint left between the rust.
    float cells = n.Cells(u, v, 10);
    // Both factors must be high for paint to stay: patch noise under 0.62 leaves none, and so does
    // a cell value over 0.35.
    float keep = SmoothStep(0.62f, 0.7f, n.Fbm(u, v, 4, 2)) * (1.f - SmoothStep(0.25f, 0.35f, cells));
    return Lerp(c, paint, keep);
  });
}

RgbaImage MakeSkin(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color pale{0.70f, 0.64f, 0.56f, 1}, blotch{0.55f, 0.42f, 0.40f, 1}, vein{0.38f, 0.22f, 0.28f, 1};
  return Paint(size, size, [&](float u, float v) {
    Color c = Lerp(pale, blotch, SmoothStep(0.45f, 0.7f, n.Fbm(u, v, 5, 4)));
    // r peaks at 1 where the noise crosses 0.5. Noise of 0.55 gives r = 0.9, which the twelfth
    // power below cuts to about 0.28, leaving thin lines.
    float r = 1.f - std::abs(2.f * n.Fbm(u, v, 6, 3) - 1.f);
    c = Lerp(c, vein, std::pow(r, 12.f) * 0.7f);
    return Shade(c, 0.92f + 0.1f * n.Value(u, v, 128));
  });
}

RgbaImage MakeEyes(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color socket{0.04f, 0.03f, 0.03f, 1}, iris{1.f, 0.86f, 0.35f, 1}, core{1.f, 1.f, 0.85f, 1};
  return Paint(size, size, [&](float u, float v) {
    // One eye in the middle of the tile, dark at every edge so the tile repeats cleanly.
    float dx = u - 0.5f, dy = v - 0.5f, r = std::sqrt(dx * dx + dy * dy);
    float glow = 1.f - SmoothStep(0.1f, 0.34f, r);
    Color c = Lerp(socket, iris, glow * (0.85f + 0.15f * n.Value(u, v, 16)));
    // The core has faded out at r = 0.1, just where the glow starts to fall, so no dark ring parts
    // them.
    c = Lerp(c, core, 1.f - SmoothStep(0.03f, 0.1f, r));
    // A slit pupil.
    float slit = (1.f - SmoothStep(0.012f, 0.02f, std::abs(dx))) * (1.f - SmoothStep(0.12f, 0.16f, std::abs(dy)));
    // Blended last, so the pupil cuts through the core as well as the iris.
    return Lerp(c, socket, slit);
  });
}

}  // namespace engine
