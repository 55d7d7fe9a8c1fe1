// The family home: warm and lived in, and not quite right. Sage damask wallpaper whose sprigs are
// all upright but one in a few dozen, which hangs upside down; honey oak floorboards; a cream
// ceiling with one old water ring; the child's room in pale blue with hand-stencilled stars; a
// checked kitchen floor; a red rug. Each texture spans 2 m, as the walls' coordinates do.
#include <cmath>

#include "engine/render/procedural/default_materials.h"
#include "engine/base/noise.h"
#include "engine/render/procedural/texture_generators.h"

using namespace engine;
using namespace engine::texgen;

namespace {

// A sprig: a stem and two leaves, in a cell's own coordinates (0..1), upside down when asked.
float Sprig(float x, float y, bool flipped) {
  if (flipped) y = 1.f - y;
  float stem = 1.f - SmoothStep(0.015f, 0.03f, std::abs(x - 0.5f - 0.05f * std::sin(y * 6.f)));
  stem *= SmoothStep(0.2f, 0.25f, y) * (1.f - SmoothStep(0.75f, 0.8f, y));
  auto leaf = [&](float cx, float cy, float tilt) {
    float dx = x - cx, dy = y - cy;
    float a = dx * std::cos(tilt) - dy * std::sin(tilt), b = dx * std::sin(tilt) + dy * std::cos(tilt);
    return 1.f - SmoothStep(0.9f, 1.1f, (a * a) / 0.012f + (b * b) / 0.0025f);
  };
  float bud = 1.f - SmoothStep(0.05f, 0.07f, std::hypot(x - 0.5f, y - 0.22f));
  return std::max({stem, leaf(0.4f, 0.5f, 0.6f), leaf(0.6f, 0.62f, -0.6f), bud});
}

RgbaImage MakeHomeWallpaper(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color ground{0.80f, 0.79f, 0.64f, 1}, motif{0.50f, 0.58f, 0.44f, 1}, stain{0.55f, 0.46f, 0.30f, 1};
  const int cells = 8;  // 25 cm sprigs in a half-drop repeat
  return Paint(size, size, [&](float u, float v) {
    float gu = u * cells, gv = v * cells;
    int cx = static_cast<int>(gu);
    gv += static_cast<float>(cx % 2) * 0.5f;
    int cy = static_cast<int>(gv) % cells;
    float fx = gu - static_cast<float>(cx), fy = gv - std::floor(gv);
    bool flipped = HashUnit(seed ^ 0x51u, cx, cy) > 0.97f;
    float m = Sprig(fx, fy, flipped);
    float stripe = 0.97f + 0.03f * std::sin(u * 2.f * kPi * 32.f);
    float fibre = n.Fbm(u, v, 64, 2) - 0.5f;
    Color c = Lerp(Shade(ground, stripe + 0.06f * fibre), motif, m * 0.8f);
    // Nicotine-warm towards the ceiling, a little grime near the skirting: read as age, not dirt.
    float age = n.Fbm(u, v, 3, 3);
    return Lerp(c, stain, 0.12f * SmoothStep(0.5f, 0.8f, age));
  });
}

RgbaImage MakeNurseryWallpaper(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color ground{0.70f, 0.80f, 0.88f, 1}, star{0.97f, 0.92f, 0.66f, 1};
  const int cells = 6;
  return Paint(size, size, [&](float u, float v) {
    int cx = static_cast<int>(u * cells), cy = static_cast<int>(v * cells);
    float jx = 0.3f + 0.4f * HashUnit(seed, cx, cy), jy = 0.3f + 0.4f * HashUnit(seed ^ 9u, cx, cy);
    float dx = u * cells - static_cast<float>(cx) - jx, dy = v * cells - static_cast<float>(cy) - jy;
    float r = std::hypot(dx, dy), a = std::atan2(dy, dx) + HashUnit(seed ^ 3u, cx, cy) * 6.f;
    float edge = 0.09f + 0.045f * std::cos(5.f * a);  // five points, stencilled unevenly
    float s = 1.f - SmoothStep(edge - 0.01f, edge + 0.01f, r);
    Color c = Shade(ground, 0.95f + 0.08f * (n.Fbm(u, v, 16, 2) - 0.5f));
    return Lerp(c, star, s * (0.75f + 0.25f * n.Value(u, v, 32)));
  });
}

RgbaImage MakeOakBoards(uint32_t seed, int size) {
  TileNoise n(seed);
  const int boards = 14;  // 14 cm boards
  const Color honey{0.62f, 0.42f, 0.24f, 1}, dark{0.38f, 0.24f, 0.13f, 1};
  return Paint(size, size, [&](float u, float v) {
    // Half a board's shift puts the texture's edge inside a board, so the repeat shows no seam.
    float across = u * boards + 0.5f;
    int b = static_cast<int>(across) % boards;
    float within = across - std::floor(across);
    float offset = HashUnit(seed, b, 0);
    float along = v + offset;
    along -= std::floor(along);
    int piece = static_cast<int>(along * 2.f) % 2;  // a butt joint every metre, staggered board to board
    float grain = n.Value(within * 0.05f + offset, along, 4, 48);
    float rings = 0.5f + 0.5f * std::sin(2.f * kPi * (6.f * along + grain) + static_cast<float>(b) * 1.7f);
    float tone = 0.85f + 0.25f * HashUnit(seed ^ 5u, b, piece);
    Color c = Lerp(Shade(honey, tone), dark, 0.25f * rings * rings);
    float seam = std::min(within, 1.f - within);
    float joint = std::abs(along * 2.f - std::round(along * 2.f));
    c = Shade(c, 0.55f + 0.45f * SmoothStep(0.02f, 0.06f, seam));
    return Shade(c, 0.6f + 0.4f * SmoothStep(0.004f, 0.012f, joint));
  });
}

RgbaImage MakeCheckedFloor(uint32_t seed, int size) {
  TileNoise n(seed);
  const int squares = 8;
  const Color cream{0.86f, 0.83f, 0.72f, 1}, green{0.30f, 0.42f, 0.36f, 1};
  return Paint(size, size, [&](float u, float v) {
    // Half a square's shift keeps the texture's edge inside a square.
    int x = static_cast<int>(u * squares + 0.5f) % squares, y = static_cast<int>(v * squares + 0.5f) % squares;
    Color c = (x + y) % 2 ? green : cream;
    float wear = n.Fbm(u, v, 4, 3);
    float seam = std::min(LineDistance(u + 0.5f / squares, squares), LineDistance(v + 0.5f / squares, squares)) * squares;
    c = Shade(c, 0.92f + 0.12f * wear);
    return Shade(c, 0.8f + 0.2f * SmoothStep(0.01f, 0.03f, seam));
  });
}

RgbaImage MakeHomeCeiling(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color plaster{0.90f, 0.87f, 0.78f, 1}, ring{0.66f, 0.56f, 0.38f, 1};
  return Paint(size, size, [&](float u, float v) {
    Color c = Shade(plaster, 0.95f + 0.06f * (n.Fbm(u, v, 24, 3) - 0.5f));
    // One old water ring: a pale stain with a darker rim.
    float d = std::hypot(u - 0.62f, v - 0.4f) + 0.03f * n.Value(u, v, 12);
    float inside = 1.f - SmoothStep(0.17f, 0.2f, d);
    float rim = SmoothStep(0.17f, 0.19f, d) * (1.f - SmoothStep(0.19f, 0.215f, d));
    return Lerp(c, ring, inside * 0.12f + rim * 0.35f);
  });
}

RgbaImage MakeRug(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color red{0.52f, 0.14f, 0.12f, 1}, gold{0.78f, 0.62f, 0.30f, 1}, navy{0.14f, 0.16f, 0.28f, 1};
  return Paint(size, size, [&](float u, float v) {
    // Diamonds in bands, as on an old hall runner.
    float du = std::abs(std::fmod(u * 6.f, 1.f) - 0.5f), dv = std::abs(std::fmod(v * 6.f, 1.f) - 0.5f);
    float diamond = du + dv;
    // No border in the picture: it tiles across the rug, so a border here would run through its
    // middle. The scene lays the rug's edge round it.
    Color c = diamond < 0.22f ? gold : diamond < 0.3f ? navy : red;
    float pile = HashUnit(seed, static_cast<int>(u * static_cast<float>(size)), static_cast<int>(v * static_cast<float>(size)));
    return Shade(c, 0.85f + 0.15f * pile + 0.1f * (n.Fbm(u, v, 8, 2) - 0.5f));
  });
}

// The ending's room: plain limewash, no stain and no pattern, only the brush's faint texture.
RgbaImage MakeLimewash(uint32_t seed, int size) {
  TileNoise n(seed);
  return Paint(size, size, [&](float u, float v) {
    float brush = n.Value(u, v, 6, 40) - 0.5f, cloud = n.Fbm(u, v, 4, 3) - 0.5f;
    float g = 0.95f + 0.03f * brush + 0.03f * cloud;
    return Color{g, g * 0.985f, g * 0.95f, 1};
  });
}

// Pyjama stripes for the boy.
RgbaImage MakePyjama(uint32_t seed, int size) {
  const Color blue{0.45f, 0.62f, 0.85f, 1}, white{0.92f, 0.94f, 0.96f, 1};
  return Paint(size, size, [&](float u, float) {
    float s = LineDistance(u, 24) * 24;
    return s < 0.2f ? white : blue;
  });
}

const TextureRecipe kTextures[] = {
    {"home_wallpaper", MakeHomeWallpaper, 256}, {"nursery_wallpaper", MakeNurseryWallpaper, 256},
    {"home_boards", MakeOakBoards, 256},        {"kitchen_floor", MakeCheckedFloor, 256},
    {"home_ceiling", MakeHomeCeiling, 256},     {"home_rug", MakeRug, 256},
    {"pyjama", MakePyjama, 64},                 {"limewash", MakeLimewash, 256},
};
const bool kTexturesDefined = ProceduralTextures::Define(kTextures);

const MaterialLook kLooks[] = {
    {"home_wallpaper", {1, 1, 1, 1}, 0.08f},
    {"nursery_wallpaper", {1, 1, 1, 1}, 0.08f},
    {"home_boards", {1, 1, 1, 1}, 0.45f},
    {"kitchen_floor", {1, 1, 1, 1}, 0.6f},
    {"home_ceiling", {1, 1, 1, 1}, 0.04f},
    {"home_rug", {1, 1, 1, 1}, 0.03f},
    {"rug_edge", {0.16f, 0.17f, 0.3f, 1}, 0.03f, Color::Black(), "concrete"},
    {"home_skirting", {0.93f, 0.9f, 0.82f, 1}, 0.5f, Color::Black(), "wood"},
    {"home_door", {0.72f, 0.5f, 0.32f, 1}, 0.4f, Color::Black(), "wood"},
    {"home_walnut", {0.5f, 0.34f, 0.22f, 1}, 0.45f, Color::Black(), "wood"},
    {"home_pine", {0.95f, 0.8f, 0.6f, 1}, 0.35f, Color::Black(), "wood"},
    {"sofa_fabric", {0.62f, 0.5f, 0.22f, 1}, 0.05f, Color::Black(), "concrete"},
    {"sofa_cushion", {0.45f, 0.52f, 0.36f, 1}, 0.05f, Color::Black(), "concrete"},
    {"enamel_white", {0.93f, 0.92f, 0.86f, 1}, 0.75f, Color::Black(), "metal"},
    {"enamel_mint", {0.62f, 0.8f, 0.7f, 1}, 0.75f, Color::Black(), "metal"},
    {"worktop", {0.82f, 0.74f, 0.58f, 1}, 0.6f, Color::Black(), "concrete"},
    {"chrome", {0.85f, 0.85f, 0.88f, 1}, 0.95f, Color::Black(), "metal"},
    {"lamp_shade", {0.98f, 0.85f, 0.6f, 1}, 0.1f, {1.6f, 1.05f, 0.5f, 1}, "skin"},
    {"tv_glass", {0.2f, 0.25f, 0.28f, 1}, 0.9f, {0.35f, 0.5f, 0.6f, 1}, "concrete"},
    {"tv_case", {0.25f, 0.18f, 0.12f, 1}, 0.5f, Color::Black(), "wood"},
    {"clock_face", {0.95f, 0.93f, 0.85f, 1}, 0.6f, Color::Black(), "skin"},
    {"bedding", {0.85f, 0.88f, 0.95f, 1}, 0.05f, Color::Black(), "pyjama"},
    {"blanket_yellow", {0.95f, 0.82f, 0.42f, 1}, 0.05f, Color::Black(), "concrete"},
    {"book_spines", {0.7f, 0.45f, 0.35f, 1}, 0.3f, Color::Black(), "concrete"},
    {"photo_frame", {0.75f, 0.6f, 0.3f, 1}, 0.8f, Color::Black(), "metal"},
    {"bath_water", {0.75f, 0.9f, 0.92f, 0.7f}, 0.95f, Color::Black(), "water", nullptr, "Transparent", "water_normal",
     {0.01f, 0.006f, 0, 0}},
    {"cellar_dark", {0.05f, 0.045f, 0.04f, 1}, 0.1f, Color::Black(), "concrete"},
    {"child_skin", {0.98f, 0.8f, 0.68f, 1}, 0.35f, Color::Black(), "skin"},
    {"child_hair", {0.55f, 0.36f, 0.18f, 1}, 0.3f, Color::Black(), "wood"},
    {"child_pyjama", {1, 1, 1, 1}, 0.1f, Color::Black(), "pyjama"},
    {"child_eye", {0.08f, 0.06f, 0.05f, 1}, 0.9f, Color::Black(), "skin"},
    {"ending_light", {1, 1, 1, 1}, 0.2f, {2.2f, 2.15f, 2.0f, 1}, "skin"},
    {"ending_wall", {1, 1, 1, 1}, 0.1f, Color::Black(), "limewash"},
    {"ending_floor", {1, 0.98f, 0.94f, 1}, 0.3f, Color::Black(), "home_boards"},
};
const bool kLooksDefined = DefineMaterialLooks(kLooks);

}  // namespace
