#pragma once
// The clip generators' own random numbers: seeded from the clip's name, never from the game's
// generator, so a clip sounds the same on every machine and every run.
#include <cstdint>
#include <string_view>

namespace engine {

class SynthRandom {
 public:
  explicit SynthRandom(uint64_t seed) : state_(seed) {}
  explicit SynthRandom(std::string_view name) : state_(HashName(name)) {}

  // FNV-1a: stable across compilers, unlike std::hash.
  static constexpr uint64_t HashName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (char c : name) {
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
    return h;
  }

  // splitmix64.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Uniform() { return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f); }  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  float Bipolar() { return Uniform() * 2.f - 1.f; }  // [-1, 1)
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  // A child generator for one part of a sound, so adding draws in one part leaves the others as they were.
  SynthRandom Fork() { return SynthRandom(Next()); }

 private:
  uint64_t state_;
};

}  // namespace engine
