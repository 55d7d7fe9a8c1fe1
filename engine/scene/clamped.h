#pragma once
// A float that keeps itself within [Range::kLo, Range::kHi] on every write, from code, scene files and
// the runner alike. The range is a type rather than two float parameters so that every compiler we
// build with (the fuzz builds use an older clang) takes it. Its codec is in reflection_codecs.h.
#include <algorithm>

namespace engine {

template <class Range>
class Clamped {
  static constexpr float Lo = Range::kLo, Hi = Range::kHi;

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

// Declares a named range and the clamped float over it: MURK_CLAMPED(Unit, 0.f, 1.f) gives `Unit`.
#define MURK_CLAMPED(Name, lo, hi)                            \
  struct Name##Range {                                        \
    static constexpr float kLo = (lo), kHi = (hi);            \
  };                                                          \
  using Name = ::engine::Clamped<Name##Range>

MURK_CLAMPED(Clamped01, 0.f, 1.f);

}  // namespace engine
