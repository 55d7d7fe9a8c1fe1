#pragma once
// Seeded noise for the generated textures and sprites. Every lattice wraps at its period, so a
// texture sampled over u, v in [0, 1) tiles without a seam.
#include <cstdint>
#include <string_view>

namespace engine {

// A stable seed from a texture's name, the same on every machine and run.
uint32_t SeedFromName(std::string_view name);
uint32_t HashCell(uint32_t seed, int x, int y);
float HashUnit(uint32_t seed, int x, int y);  // [0, 1)

class TileNoise {
 public:
  explicit TileNoise(uint32_t seed) : seed_(seed) {}
  // Smooth value noise in [0, 1] with `period` lattice cells across the unit square.
  float Value(float u, float v, int period) const { return Value(u, v, period, period); }
  // The same with separate periods across and down, for grain and brushed streaks.
  float Value(float u, float v, int periodU, int periodV) const;
  // Octaves of Value, each with twice the period; in [0, 1].
  float Fbm(float u, float v, int period, int octaves, float gain = 0.5f) const;
  // Distance from (u, v) to the nearest of one random point per cell, in cell widths (0 to about 1.4).
  float Cells(float u, float v, int period) const;

 private:
  uint32_t seed_;
};

}  // namespace engine
