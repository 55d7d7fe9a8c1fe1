#pragma once
// The stock generators behind ProceduralTextures, and the helpers every generator shares: each makes a
// square, tileable RGBA8 image from a seed.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/rgba_image.h"
#include "engine/render/procedural/procedural_textures.h"

namespace engine {

RgbaImage MakeConcrete(uint32_t seed, int size);
RgbaImage MakeWood(uint32_t seed, int size);
RgbaImage MakeMetal(uint32_t seed, int size);
RgbaImage MakeRust(uint32_t seed, int size);
RgbaImage MakeSkin(uint32_t seed, int size);
RgbaImage MakeEyes(uint32_t seed, int size);

namespace texgen {
inline float SmoothStep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3.f - 2.f * t);
}
inline Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Distance from u to the nearest of n evenly spaced lines, the first on u = 0, in units of u.
inline float LineDistance(float u, int n) {
  float x = u * static_cast<float>(n);
  return std::abs(x - std::round(x)) / static_cast<float>(n);
}
}  // namespace texgen

}  // namespace engine
