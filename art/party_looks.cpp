// The party level's looks: candy-striped wallpaper with old water stains, a dark carpet thick
// with confetti, crinkled crêpe streamers, glossy balloons, a frosted cake, and coloured bulbs.
#include <cmath>

#include "engine/render/procedural/default_materials.h"
#include "engine/base/noise.h"
#include "engine/render/procedural/procedural_textures.h"
#include "engine/render/procedural/texture_generators.h"

using namespace engine;
using namespace engine::texgen;

namespace {

// The wallpaper's dots, the carpet's confetti and the frosting's sprinkles share this palette.
// Each of them takes its index % 6, so a colour added or removed here means changing that 6 in all
// three.
const Color kConfetti[] = {{0.95f, 0.3f, 0.45f, 1}, {0.25f, 0.75f, 0.95f, 1}, {0.98f, 0.85f, 0.2f, 1},
                           {0.4f, 0.9f, 0.45f, 1},  {0.75f, 0.45f, 0.95f, 1}, {1.0f, 0.6f, 0.2f, 1}};

// Builds each pixel in layers: stripe, dot, stain, then a light mottling. The stain goes on after
// the dots so that they age with the stripes under them.
RgbaImage MakePartyWallpaper(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color pink{0.98f, 0.74f, 0.8f, 1}, cream{0.98f, 0.94f, 0.84f, 1}, mint{0.7f, 0.92f, 0.82f, 1};
  const Color stain{0.72f, 0.62f, 0.38f, 1};
  return Paint(size, size, [&](float u, float v) {
    // Eight stripes across the 2 m texture, alternating pink and mint with cream between; the seam
    // falls in the middle of a pink one.
    float s = u * 16.f + 0.5f;
    // The half-band shift makes bands 0 and 16 half width. Both are pink, as 0 and 16 divide by 4,
    // so they join into one stripe where the texture repeats: u = 0.97 gives s = 16.02, band 16.
    int band = static_cast<int>(s);
    Color c = band % 2 ? cream : (band % 4 == 0 ? pink : mint);
    // Small dots on the cream bands.
    float du = s - static_cast<float>(band) - 0.5f, dv = std::fmod(v * 16.f, 1.f) - 0.5f;
    // Dots have a radius of about 0.22 of a cell, the root of 0.05. Adding the row to the band
    // steps the colours along diagonals: band 3, row 5 gives 1 + 5 = 6, back to the first colour.
    if (band % 2 && du * du + dv * dv < 0.05f) c = kConfetti[(band / 2 + static_cast<int>(v * 16.f)) % 6];
    // Old water stains in blotches: the party has been going on for a long time.
    float damp = SmoothStep(0.6f, 0.78f, n.Fbm(u, v, 3, 4));
    // At most 55% stain, so the stripes still show through the worst blotches.
    c = Lerp(c, stain, damp * 0.55f);
    return Shade(c, 0.9f + 0.12f * n.Fbm(u, v, 16, 2));
  });
}

// Mottled dark pile first, then at most one piece of confetti per grid cell, painted over it.
RgbaImage MakePartyCarpet(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color pile{0.2f, 0.1f, 0.26f, 1};
  return Paint(size, size, [&](float u, float v) {
    Color c = Shade(pile, 0.75f + 0.4f * n.Value(u, v, 128) + 0.2f * n.Fbm(u, v, 8, 3));
    // Confetti: a few paper squares in every cell of a fine grid, each its own colour.
    const int grid = 48;
    int gx = static_cast<int>(u * grid), gy = static_cast<int>(v * grid);
    float h = HashUnit(seed, gx, gy);
    // The same hash decides whether a cell has confetti, about four in ten, and below how bright
    // it is: from 0.92 just above the threshold up to 1.
    if (h > 0.6f) {
      float fx = u * grid - static_cast<float>(gx), fy = v * grid - static_cast<float>(gy);
      // Centres stay between 0.3 and 0.7, and the half sizes are 0.16 and 0.1, so a piece reaches
      // 0.14 to 0.86 at most. It never crosses its cell's edge, which is why neighbouring cells
      // need no check. Larger pieces would be cut off.
      float cx = 0.3f + 0.4f * HashUnit(seed ^ 0x51u, gx, gy), cy = 0.3f + 0.4f * HashUnit(seed ^ 0x93u, gx, gy);
      if (std::abs(fx - cx) < 0.16f && std::abs(fy - cy) < 0.1f)
        c = Shade(kConfetti[HashCell(seed ^ 0x2au, gx, gy) % 6], 0.8f + 0.2f * h);
    }
    return c;
  });
}

// Painted in plain grey so that each look using it, from streamers to sponge, gets its hue from
// its own colour.
RgbaImage MakeCrepe(uint32_t seed, int size) {
  TileNoise n(seed);
  return Paint(size, size, [&](float u, float v) {
    // Fine crinkles along the length of the paper.
    float k = 0.82f + 0.18f * n.Value(u, v, 96, 6) + 0.06f * n.Fbm(u, v, 8, 2);
    return Color{k, k, k, 1};
  });
}

RgbaImage MakeFrosting(uint32_t seed, int size) {
  TileNoise n(seed);
  return Paint(size, size, [&](float u, float v) {
    // One noise shifts the u at which another is read, bending its blobs into swirls.
    float swirl = n.Fbm(u + 0.3f * n.Fbm(u, v, 4, 2), v, 6, 3);
    float k = 0.88f + 0.12f * swirl;
    // Sprinkles.
    int gx = static_cast<int>(u * 64), gy = static_cast<int>(v * 64);
    // At 128 pixels a cell is 2 by 2 pixels, and a sprinkle fills it whole, replacing the swirl.
    if (HashUnit(seed, gx, gy) > 0.86f) return Shade(kConfetti[HashCell(seed, gx, gy) % 6], 0.9f);
    return Color{k, k * 0.97f, k * 0.98f, 1};
  });
}

const TextureRecipe kTextures[] = {
    {"party_wallpaper", MakePartyWallpaper, 256},
    {"party_carpet", MakePartyCarpet, 256},
    {"crepe", MakeCrepe, 128},
    {"frosting", MakeFrosting, 128},
};
// The constant exists to run the registration during static initialisation. Within a file that
// follows declaration order, so these textures are defined before the looks below.
const bool kTexturesDefined = ProceduralTextures::Define(kTextures);

const MaterialLook kLooks[] = {
    {.name = "party_wallpaper", .color = {1, 1, 1, 1}, .gloss = 0.1f},
    {.name = "party_carpet", .color = {1, 1, 1, 1}, .gloss = 0.04f},
    {.name = "party_ceiling", .color = {1.0f, 0.9f, 0.95f, 1}, .gloss = 0.05f, .texture = "ceiling_tiles"},
    {.name = "balloon_red", .color = {0.9f, 0.1f, 0.16f, 1}, .gloss = 0.92f, .texture = "skin"},
    {.name = "balloon_blue", .color = {0.15f, 0.4f, 0.95f, 1}, .gloss = 0.92f, .texture = "skin"},
    {.name = "balloon_yellow", .color = {1.0f, 0.85f, 0.15f, 1}, .gloss = 0.92f, .texture = "skin"},
    {.name = "balloon_green", .color = {0.2f, 0.85f, 0.35f, 1}, .gloss = 0.92f, .texture = "skin"},
    {.name = "balloon_pink", .color = {1.0f, 0.45f, 0.75f, 1}, .gloss = 0.92f, .texture = "skin"},
    {.name = "balloon_string", .color = {0.9f, 0.9f, 0.9f, 1}, .gloss = 0.1f, .texture = "crepe"},
    {.name = "streamer_pink", .color = {1.0f, 0.5f, 0.7f, 1}, .gloss = 0.05f, .texture = "crepe"},
    {.name = "streamer_blue", .color = {0.4f, 0.7f, 1.0f, 1}, .gloss = 0.05f, .texture = "crepe"},
    {.name = "streamer_yellow", .color = {1.0f, 0.9f, 0.35f, 1}, .gloss = 0.05f, .texture = "crepe"},
    {.name = "tablecloth", .color = {0.98f, 0.96f, 0.96f, 1}, .gloss = 0.08f, .texture = "crepe"},
    {.name = "cake_frosting", .color = {1.0f, 0.86f, 0.9f, 1}, .gloss = 0.35f, .texture = "frosting"},
    {.name = "cake_sponge", .color = {0.85f, 0.62f, 0.36f, 1}, .gloss = 0.1f, .texture = "crepe"},
    {.name = "candle_flame", .color = {1.0f, 0.8f, 0.4f, 1}, .gloss = 0.0f, .emission = {3.2f, 2.0f, 0.7f, 1}, .texture = "crepe"},
    {.name = "party_bulb_pink", .color = {1.0f, 0.5f, 0.8f, 1}, .gloss = 0.6f, .emission = {2.4f, 0.6f, 1.6f, 1}, .texture = "skin"},
    {.name = "party_bulb_cyan", .color = {0.4f, 0.9f, 1.0f, 1}, .gloss = 0.6f, .emission = {0.5f, 1.9f, 2.4f, 1}, .texture = "skin"},
    {.name = "party_bulb_yellow", .color = {1.0f, 0.9f, 0.4f, 1}, .gloss = 0.6f, .emission = {2.4f, 2.0f, 0.5f, 1}, .texture = "skin"},
    {.name = "gift_wrap", .color = {1, 1, 1, 1}, .gloss = 0.4f, .texture = "party_stripes"},
};
const bool kDefined = DefineMaterialLooks(kLooks);

}  // namespace
