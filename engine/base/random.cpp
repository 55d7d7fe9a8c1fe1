/*
 * Keeps one process-wide generator and derives numbers, vectors and rotations from it. Next
 * advances the four-word state, and the other drawing methods all go through it. The order and
 * number of calls are therefore part of a run's result: one extra draw shifts everything after it.
 * InitState restarts the sequence.
 */
#include "engine/base/random.h"

#include <cmath>

namespace engine {
namespace {
// xoshiro256** seeded through splitmix64: small, fast and the same on every machine.
struct State {
  uint64_t seed = 0;
  uint64_t s[4] = {1, 2, 3, 4};
};
State& St() {
  // The same expansion as InitState(0), so draws made before seeding are repeatable too. It also
  // avoids an all-zero state, which xoshiro could not leave.
  static State st = [] {
    State s;
    uint64_t z = 0;
    for (auto& v : s.s) {
      z += 0x9e3779b97f4a7c15ull;
      uint64_t x = z;
      x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
      x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
      v = x ^ (x >> 31);
    }
    return s;
  }();
  return st;
}
// k must be 1 to 63, as shifting by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) {
  State& st = St();
  st.seed = seed;
  uint64_t z = seed;
  for (auto& v : st.s) {
    z += 0x9e3779b97f4a7c15ull;
    uint64_t x = z;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    v = x ^ (x >> 31);
  }
}

uint64_t Random::Seed() { return St().seed; }

uint64_t Random::Next() {
  uint64_t* s = St().s;
  uint64_t result = Rotl(s[1] * 5, 7) * 9, t = s[1] << 17;
  // The order matters: later steps use words that earlier ones have just changed, and t had to be
  // taken before s[1] moved.
  s[2] ^= s[0]; s[3] ^= s[1]; s[1] ^= s[2]; s[0] ^= s[3]; s[2] ^= t; s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range returns without drawing, so it leaves the sequence where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, because the distance between two ints can exceed an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

int Random::RangeInclusive(int minInclusive, int maxInclusive) {
  if (maxInclusive < minInclusive) return minInclusive;
  // The added 1 brings in the upper end: 1 to 6 gives a span of 6, and remainders 0 to 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxInclusive) - minInclusive) + 1;
  return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

// The 24-bit draw is divided by its own largest value, so both 0 and 1 can come out.
float Random::Value() { return static_cast<float>(static_cast<double>(Next() >> 40) * (1.0 / 16777215.0)); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    // Points outside the sphere are drawn again, which keeps the density even but makes the number
    // of draws vary. Braces evaluate left to right, so x, y and z take their draws in a fixed
    // order.
    Vec3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (p.SqrLength() <= 1.f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    Vec3 p = InsideUnitSphere();
    // Vectors shorter than about 0.01 are drawn again, since normalizing needs a length clear of
    // zero.
    if (p.SqrLength() > 1e-4f) return p.Normalized();
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
    if (p.x * p.x + p.y * p.y <= 1.f) return p;
  }
}

Vec2 Random::OnUnitCircle() {
  float a = Range(0.f, 2.f * kPi);
  return {std::cos(a), std::sin(a)};
}

Quat Random::Rotation() {
  float u1 = Value(), u2 = Value() * 2.f * kPi, u3 = Value() * 2.f * kPi;
  // a and b split the unit length (a * a + b * b = 1) between two random angles, which spreads the
  // rotations evenly.
  float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quat{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.Normalized();
}

}  // namespace engine
