#pragma once
// One seeded generator for the whole game. The same seed and the same input give the same run.
#include <cstdint>

#include "engine/base/math.h"

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static uint64_t Seed();
  // Whole number in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Whole number in [min, max], for the places that include both ends.
  static int RangeInclusive(int minInclusive, int maxInclusive);
  // Float in [min, max], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]
  static Vec3 InsideUnitSphere();
  static Vec2 InsideUnitCircle();
  static Vec2 OnUnitCircle();
  static Vec3 OnUnitSphere();
  static Quat Rotation();
  static uint64_t Next();
};

}  // namespace engine
