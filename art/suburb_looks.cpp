// The town under the open sky: cracked asphalt, a lawn, clipped hedges, red brick, painted
// clapboard, roof shingles, and the windows, lamps, sun and moon that glow.
#include <cmath>

#include "engine/render/procedural/default_materials.h"
#include "engine/base/noise.h"
#include "engine/render/procedural/procedural_textures.h"
#include "engine/render/procedural/texture_generators.h"

using namespace engine;
using namespace engine::texgen;

namespace {

// Taking off the floor, unlike fmod, brings negative input into range too: -0.25 becomes 0.75.
// MakeBrick and MakeShingles turn the result straight into row and column numbers, so they need it
// not to be negative.
float Wrap01(float x) { return x - std::floor(x); }

RgbaImage MakeAsphalt(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color tar{0.2f, 0.2f, 0.21f, 1}, stone{0.42f, 0.41f, 0.39f, 1}, patch{0.12f, 0.12f, 0.13f, 1};
  return Paint(size, size, [&](float u, float v) {
    Color c = Shade(tar, 0.85f + 0.3f * n.Fbm(u, v, 8, 4));
    // Aggregate showing through, and a darker patch where the road was mended.
    if (n.Value(u, v, 96) > 0.78f) c = Lerp(c, stone, 0.6f);
    // Noise up to 0.6 leaves the road alone and from 0.7 the patch is at full strength, which is
    // still only a 70% mix, so the grain beneath shows through.
    c = Lerp(c, patch, SmoothStep(0.6f, 0.7f, n.Fbm(u + 0.3f, v, 2, 2)) * 0.7f);
    // A crack: where warped noise crosses its middle.
    float crack = std::abs(n.Fbm(u + 0.1f * n.Value(u, v, 4), v, 3, 3) - 0.5f);
    // crack is the noise's distance from 0.5, so it is close to zero only along thin contour
    // lines. Noise of 0.503 lies 0.003 away and is fully dark; 0.52 lies 0.02 away and is
    // untouched. Raising the two limits widens the cracks.
    return Lerp(c, Color{0.05f, 0.05f, 0.05f, 1}, 1.f - SmoothStep(0.004f, 0.012f, crack));
  });
}

RgbaImage MakeGrass(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color dark{0.16f, 0.3f, 0.1f, 1}, light{0.42f, 0.58f, 0.22f, 1}, dry{0.55f, 0.52f, 0.28f, 1};
  return Paint(size, size, [&](float u, float v) {
    // Blades: fine streaks one way, clumps from broader noise, dry patches.
    float blades = n.Value(u, v, 160, 48);
    // With both noises between 0 and 1 the weights reach at most 0.8, so even the brightest blade
    // stops short of the pure light colour.
    Color c = Lerp(dark, light, 0.35f * blades + 0.45f * n.Fbm(u, v, 6, 3));
    return Lerp(c, dry, SmoothStep(0.62f, 0.8f, n.Fbm(u, v, 3, 3)) * 0.6f);
  });
}

RgbaImage MakeHedge(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color shade{0.05f, 0.14f, 0.05f, 1}, leaf{0.2f, 0.4f, 0.14f, 1};
  return Paint(size, size, [&](float u, float v) {
    // Small leaves as cells, lit on one side, with dark gaps into the hedge between.
    float cell = n.Cells(u, v, 40);
    float depth = n.Fbm(u, v, 5, 3);
    Color c = Lerp(shade, leaf, (1.f - SmoothStep(0.2f, 0.95f, cell)) * (0.5f + 0.6f * depth));
    // The brightness is picked per square of a 40 by 40 grid, the same 40 given to Cells above, so
    // change them together. For example, u = 0.51 falls in column 20.
    return Shade(c, 0.8f + 0.3f * HashUnit(seed, static_cast<int>(u * 40), static_cast<int>(v * 40)));
  });
}

// Positions are turned into brick units: the whole part picks the brick, which sets its shade, and
// the fraction tells how far into that brick the pixel lies, which decides between clay and
// mortar.
RgbaImage MakeBrick(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color red{0.55f, 0.22f, 0.15f, 1}, mortar{0.7f, 0.67f, 0.6f, 1};
  // Keep the row count even. Odd rows are shifted by half a brick, so row 25 meets row 0 correctly
  // where the texture repeats; with an odd count two unshifted rows would touch.
  const int rows = 26, cols = 9;  // 7.7 cm courses of 22 cm bricks over the 2 m texture
  return Paint(size, size, [&](float u0, float v0) {
    // Shifted a quarter brick and half a course, so the texture's edges fall inside bricks.
    float u = Wrap01(u0 + 0.25f / cols), v = Wrap01(v0 + 0.5f / rows);
    int row = static_cast<int>(v * rows);
    float shifted = u * cols + (row % 2 ? 0.5f : 0.f);
    // The remainder gives a brick cut by the wrap one number at both ends. In an odd row u = 0.99
    // gives 9.41 and u = 0.01 gives 0.59; both become column 0 and so share a shade.
    int col = static_cast<int>(shifted) % cols;
    Color c = Shade(red, 0.75f + 0.45f * HashUnit(seed, col, row) + 0.1f * n.Fbm(u, v, 16, 2));
    float fx = shifted - std::floor(shifted), fy = v * rows - static_cast<float>(row);
    // The limits are fractions of a brick, so they differ to give joints of similar width: 0.05 of
    // 22 cm is 1.1 cm and 0.12 of 7.7 cm is about 0.9 cm. One side and one end are enough, as the
    // neighbours supply the others.
    bool joint = fx < 0.05f || fy < 0.12f;
    return joint ? Shade(mortar, 0.9f + 0.1f * n.Value(u, v, 64)) : c;
  });
}

RgbaImage MakeSiding(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color paint{0.9f, 0.9f, 0.86f, 1}, grime{0.55f, 0.56f, 0.5f, 1};
  return Paint(size, size, [&](float u, float v) {
    // Overlapping boards: each darkens toward the lip of the one above (the edges fall mid-board).
    float b = v * 12.f + 0.5f, f = b - std::floor(b);
    // Brightness climbs from 0.78 to 1 across a board and drops back where f wraps, which draws
    // the edge. The board count must stay whole for the top and bottom of the texture to meet at
    // the same f.
    Color c = Shade(paint, 0.78f + 0.22f * f);
    c = Lerp(c, grime, SmoothStep(0.55f, 0.85f, n.Fbm(u, v, 4, 3)) * 0.5f);
    return Shade(c, 0.95f + 0.08f * n.Value(u * 8.f, v, 8, 2));
  });
}

RgbaImage MakeShingles(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color slate{0.25f, 0.24f, 0.27f, 1};
  return Paint(size, size, [&](float u0, float v0) {
    // A quarter of a shingle and half a row, as in MakeBrick, to keep the dark joints off the
    // texture's edges. These offsets depend on the 10 columns and 16 rows below.
    float u = Wrap01(u0 + 0.025f), v = Wrap01(v0 + 0.5f / 16);
    int row = static_cast<int>(v * 16);
    float shifted = u * 10 + (row % 2 ? 0.5f : 0.f);
    int col = static_cast<int>(shifted) % 10;
    float fy = v * 16 - static_cast<float>(row), fx = shifted - std::floor(shifted);
    Color c = Shade(slate, 0.8f + 0.35f * HashUnit(seed, col, row) + 0.1f * n.Fbm(u, v, 8, 2));
    return (fy > 0.9f || fx < 0.04f) ? Shade(c, 0.45f) : c;
  });
}

// Sizes limit the detail: at 256 pixels a brick course is about 9.8 pixels high and its mortar
// just over one, so halving the size would make joints drop out.
const TextureRecipe kTextures[] = {
    {"asphalt", MakeAsphalt, 256}, {"grass", MakeGrass, 256},  {"hedge", MakeHedge, 256},
    {"brick", MakeBrick, 256},     {"siding", MakeSiding, 256}, {"shingles", MakeShingles, 128},
};
// The call runs during static initialisation. Initialisers in one source file run from top to
// bottom, so this must stay below the table it hands over.
const bool kTexturesDefined = ProceduralTextures::Define(kTextures);

// The looks without a texture entry (asphalt, hedge, brick, siding) share their name with a
// texture above. Renaming one side means renaming the other or adding the entry.
const MaterialLook kLooks[] = {
    {.name = "asphalt", .color = {1, 1, 1, 1}, .gloss = 0.15f},
    {.name = "lawn", .color = {1, 1, 1, 1}, .gloss = 0.05f, .texture = "grass"},
    {.name = "hedge", .color = {1, 1, 1, 1}, .gloss = 0.1f},
    {.name = "brick", .color = {1, 1, 1, 1}, .gloss = 0.1f},
    {.name = "siding", .color = {1, 1, 1, 1}, .gloss = 0.2f},
    {.name = "siding_blue", .color = {0.6f, 0.75f, 0.9f, 1}, .gloss = 0.2f, .texture = "siding"},
    {.name = "roof", .color = {1, 1, 1, 1}, .gloss = 0.15f, .texture = "shingles"},
    {.name = "sidewalk", .color = {0.85f, 0.85f, 0.82f, 1}, .gloss = 0.1f, .texture = "concrete"},
    {.name = "shed_planks", .color = {0.6f, 0.45f, 0.3f, 1}, .gloss = 0.1f, .texture = "wood"},
    {.name = "front_door", .color = {0.45f, 0.1f, 0.1f, 1}, .gloss = 0.4f, .texture = "wood"},
    {.name = "picket", .color = {0.95f, 0.95f, 0.92f, 1}, .gloss = 0.3f, .texture = "wood"},
    {.name = "bark", .color = {0.45f, 0.34f, 0.25f, 1}, .gloss = 0.05f, .texture = "wood"},
    {.name = "leaves", .color = {0.85f, 1.0f, 0.8f, 1}, .gloss = 0.1f, .texture = "hedge"},
    {.name = "gate_iron", .color = {0.18f, 0.18f, 0.2f, 1}, .gloss = 0.6f, .texture = "metal"},
    {.name = "window_lit", .color = {1.0f, 0.85f, 0.5f, 1}, .gloss = 0.8f, .emission = {1.6f, 1.2f, 0.55f, 1}, .texture = "metal"},
    {.name = "window_dark", .color = {0.12f, 0.14f, 0.18f, 1}, .gloss = 0.9f, .texture = "metal"},
    {.name = "street_lamp", .color = {1.0f, 0.9f, 0.7f, 1}, .gloss = 0.5f, .emission = {2.8f, 2.2f, 1.2f, 1}, .texture = "metal"},
    {.name = "sun_disc", .color = {1, 1, 0.9f, 1}, .gloss = 0, .emission = {6, 5.4f, 4.2f, 1}, .texture = "metal"},
    {.name = "moon_disc", .color = {0.8f, 0.85f, 1, 1}, .gloss = 0, .emission = {1.6f, 1.7f, 2.0f, 1}, .texture = "concrete"},
};
const bool kDefined = DefineMaterialLooks(kLooks);

}  // namespace
