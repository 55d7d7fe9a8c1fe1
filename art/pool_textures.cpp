// The flooded pool halls: small glazed tiles and the water over them.
#include <vector>

#include "engine/base/noise.h"
#include "engine/render/procedural/texture_generators.h"

using namespace engine;
using namespace engine::texgen;

namespace {

RgbaImage MakePoolTiles(uint32_t seed, int size) {
  TileNoise n(seed);
  const int tiles = 8;  // 25 cm tiles over the 2 m texture
  const Color white{0.90f, 0.94f, 0.96f, 1}, blue{0.62f, 0.80f, 0.92f, 1}, grout{0.60f, 0.64f, 0.63f, 1};
  const Color grime{0.42f, 0.46f, 0.38f, 1};
  return Paint(size, size, [&](float u, float v) {
    int tx = static_cast<int>(u * tiles), ty = static_cast<int>(v * tiles);
    Color c = HashUnit(seed, tx, ty) > 0.82f ? blue : white;
    // A glaze that catches light toward one corner of every tile.
    float fx = u * tiles - static_cast<float>(tx), fy = v * tiles - static_cast<float>(ty);
    c = Shade(c, 0.95f + 0.04f * HashUnit(seed ^ 0x77u, tx, ty) + 0.03f * (1.f - fx * fy));
    float seam = std::min(LineDistance(u, tiles), LineDistance(v, tiles)) * tiles;
    Color g = Lerp(grout, grime, SmoothStep(0.45f, 0.75f, n.Fbm(u, v, 8, 3)));
    return Lerp(c, g, 1.f - SmoothStep(0.035f, 0.06f, seam));
  });
}

RgbaImage MakeWater(uint32_t seed, int size) {
  TileNoise n(seed);
  const Color deep{0.16f, 0.40f, 0.44f, 1}, light{0.62f, 0.86f, 0.84f, 1};
  return Paint(size, size, [&](float u, float v) {
    // Caustic threads: ridges where warped noise crosses its middle value.
    float w = n.Fbm(u, v, 3, 3);
    float r = 1.f - std::abs(2.f * n.Fbm(u + 0.15f * w, v - 0.15f * w, 4, 3) - 1.f);
    float caustic = std::pow(r, 8.f);
    return Lerp(Shade(deep, 0.9f + 0.2f * w), light, caustic * 0.8f);
  });
}

RgbaImage MakeWaterNormal(uint32_t seed, int size) {
  TileNoise n(seed);
  std::vector<float> h(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      h[static_cast<size_t>(y * size + x)] =
          n.Fbm(static_cast<float>(x) / static_cast<float>(size), static_cast<float>(y) / static_cast<float>(size), 5, 4);
  auto at = [&](int x, int y) { return h[static_cast<size_t>(((y + size) % size) * size + (x + size) % size)]; };
  RgbaImage img = RgbaImage::White(size, size);
  const float strength = static_cast<float>(size) * 0.06f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Vec3 nn = Vec3{-(at(x + 1, y) - at(x - 1, y)) * strength, -(at(x, y + 1) - at(x, y - 1)) * strength, 1.f}.Normalized();
      img.SetColor(x, y, {nn.x * 0.5f + 0.5f, nn.y * 0.5f + 0.5f, nn.z * 0.5f + 0.5f, 1});
    }
  return img;
}

// Bright threads where two warped noise fields cross their middle values: the light that ripples
// focus on the floor of a pool.
RgbaImage MakeCaustics(uint32_t seed, int size) {
  TileNoise n(seed);
  return Paint(size, size, [&](float u, float v) {
    float w = n.Fbm(u, v, 3, 2);
    float r = 1.f - std::abs(2.f * n.Fbm(u + 0.2f * w, v + 0.2f * w, 5, 3) - 1.f);
    float g = std::pow(r, 6.f);
    return Color{g, g, g, 1};
  });
}

const TextureRecipe kTextures[] = {
    {"caustics", MakeCaustics, 256},
    {"tile", MakePoolTiles, 256},
    {"water", MakeWater, 256},
    {"water_normal", MakeWaterNormal, 256},  // a tangent-space normal map (x right, y down the image, z out)
};
const bool kDefined = ProceduralTextures::Define(kTextures);

}  // namespace
