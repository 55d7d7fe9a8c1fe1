/*
 * Passes construction and each assigning operator through std::clamp, and gives reflection a Codec
 * that treats the value as a plain float.
 */
#pragma once
// A float that keeps itself within [Lo, Hi] on every write, from code, scene files and the runner alike.
#include <algorithm>

#include "engine/scene/reflection.h"

namespace engine {

template <float Lo, float Hi>
class Clamped {
 public:
  static constexpr float kMin = Lo, kMax = Hi;
  constexpr Clamped() = default;
  constexpr Clamped(float v) : value_(std::clamp(v, Lo, Hi)) {}
  Clamped& operator=(float v) { value_ = std::clamp(v, Lo, Hi); return *this; }
  // The sum is formed as a plain float and clamped on assignment, so a Clamped01 of 0.9 plus 0.3
  // stores 1.
  Clamped& operator+=(float d) { return *this = value_ + d; }
  Clamped& operator-=(float d) { return *this = value_ - d; }
  Clamped& operator*=(float s) { return *this = value_ * s; }
  constexpr operator float() const { return value_; }
  constexpr float value() const { return value_; }

 private:
  // Zero may lie outside the range, so the default is clamped too: Clamped<1, 5> starts at 1.
  float value_ = std::clamp(0.f, Lo, Hi);
};

using Clamped01 = Clamped<0.f, 1.f>;

template <float Lo, float Hi> struct Codec<Clamped<Lo, Hi>> {
  static std::string Kind() { return "float"; }
  static bool Read(const Json& j, Clamped<Lo, Hi>& v, ReadContext*, std::string& err) {
    float f;
    if (!ReadFloat(j, f, err)) return false;
    // Reached only after a successful read, so a failed one leaves the old value in place.
    v = f;
    return true;
  }
  static Json Write(const Clamped<Lo, Hi>& v, WriteContext*) { return v.value(); }
};

}  // namespace engine
