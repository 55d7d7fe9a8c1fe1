#pragma once
// A float that keeps itself within [Lo, Hi] on every write, from code, scene files and the runner alike.
// Its codec is in reflection_codecs.h.
#include <algorithm>

namespace engine {

template <float Lo, float Hi>
class Clamped {
 public:
  static constexpr float kMin = Lo, kMax = Hi;
  constexpr Clamped() = default;
  constexpr Clamped(float v) : value_(std::clamp(v, Lo, Hi)) {}
  Clamped& operator=(float v) { value_ = std::clamp(v, Lo, Hi); return *this; }
  Clamped& operator+=(float d) { return *this = value_ + d; }
  Clamped& operator-=(float d) { return *this = value_ - d; }
  Clamped& operator*=(float s) { return *this = value_ * s; }
  constexpr operator float() const { return value_; }
  constexpr float value() const { return value_; }

 private:
  float value_ = std::clamp(0.f, Lo, Hi);
};

using Clamped01 = Clamped<0.f, 1.f>;

}  // namespace engine
