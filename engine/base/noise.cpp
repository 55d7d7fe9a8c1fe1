/*
 * Turns a seed and integer cell coordinates into repeatable pseudo-random numbers and builds
 * tiling patterns from them. Value blends the hashed corners of a lattice cell, Fbm sums Value at
 * doubling periods, and Cells measures the distance to hashed points. Tiling comes from wrapping
 * cell indices before they are hashed. Results depend on the arguments and the seed alone, so call
 * order does not matter.
 */
#include "engine/base/noise.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The remainder takes the sign of i, so -1 with period 4 gives -1 and is lifted to 3. The period
// must be positive.
int Wrap(int i, int period) {
  int m = i % period;
  return m < 0 ? m + period : m;
}
// The slope and curvature are zero at 0 and 1, so neighbouring cells join without a crease.
float Smooth(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }
}  // namespace

// 32-bit FNV-1a. The cast keeps bytes above 127 from being sign-extended where char is signed,
// which would change the seed between platforms.
uint32_t SeedFromName(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

uint32_t HashCell(uint32_t seed, int x, int y) {
  uint32_t h = seed ^ (static_cast<uint32_t>(x) * 0x8da6b343u) ^ (static_cast<uint32_t>(y) * 0xd8163841u);
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216
// and cannot round up to 1.
float HashUnit(uint32_t seed, int x, int y) { return static_cast<float>(HashCell(seed, x, y) >> 8) / 16777216.f; }

float TileNoise::Value(float u, float v, int pu, int pv) const {
  pu = std::max(1, pu);
  pv = std::max(1, pv);
  float x = u * static_cast<float>(pu), y = v * static_cast<float>(pv);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
  // Each period gets its own lattice so octaves do not line up.
  uint32_t s = seed_ + static_cast<uint32_t>(pu * 7919 + pv);
  // With pu = 4 and x0 = 3, the right-hand corner 4 reads column 0, which closes the seam.
  auto at = [&](int i, int j) { return HashUnit(s, Wrap(i, pu), Wrap(j, pv)); };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float TileNoise::Fbm(float u, float v, int period, int octaves, float gain) const {
  float sum = 0, amp = 1, norm = 0;
  // Period 4 with three octaves samples 4, 8 and 16. Dividing by the summed weights keeps the
  // range of Value, and zero octaves give 0.
  for (int o = 0; o < octaves; ++o) {
    sum += Value(u, v, period << o) * amp;
    norm += amp;
    amp *= gain;
  }
  return norm > 0 ? sum / norm : 0.f;
}

float TileNoise::Cells(float u, float v, int period) const {
  period = std::max(1, period);
  float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  float best = 4.f;
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      int gx = cx + i, gy = cy + j;
      // The hash takes the wrapped cell but the point is placed from the unwrapped gx and gy, so
      // across a seam the distance is to the near copy.
      uint32_t h = HashCell(seed_ ^ 0x5bd1e995u, Wrap(gx, period), Wrap(gy, period));
      float px = static_cast<float>(gx) + static_cast<float>(h & 0xffff) / 65536.f;
      float py = static_cast<float>(gy) + static_cast<float>(h >> 16) / 65536.f;
      best = std::min(best, std::hypot(px - x, py - y));
    }
  return best;
}

}  // namespace engine
