#pragma once
// Phase-accumulating oscillators. The phase is kept in double so a tone whose frequency is a whole
// number of cycles per loop comes back to exactly where it started.
#include <array>
#include <cmath>

#include "engine/audio/synth/synth_constants.h"

namespace engine {

inline constexpr int kSineTableSize = 4096;
const std::array<float, kSineTableSize + 1>& SineTable();

// sin(2*pi*cycles) from a table: far cheaper than std::sin and plenty for sound. Inline: the
// generators call it millions of times.
inline float SineCycles(double cycles) {
  double pos = (cycles - std::floor(cycles)) * kSineTableSize;
  int i = static_cast<int>(pos);
  if (i >= kSineTableSize) i = kSineTableSize - 1;
  float f = static_cast<float>(pos - i);
  const auto& t = SineTable();
  return t[i] + (t[i + 1] - t[i]) * f;
}

enum class Wave { Sine, Saw, Square, Triangle };

class Oscillator {
 public:
  explicit Oscillator(Wave wave = Wave::Sine, double phase = 0) : wave_(wave), phase_(phase) {}
  // One sample at this frequency, then the phase moves on. Saw and square are band-limited (polyBLEP).
  float Next(float hz);
  double phase() const { return phase_; }

 private:
  Wave wave_;
  double phase_;  // cycles, in [0, 1)
};

}  // namespace engine
