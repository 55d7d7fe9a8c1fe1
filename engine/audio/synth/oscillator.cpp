/*
 * Produces one waveform sample per call from a phase counted in cycles, then advances the phase by
 * hz / kSynthRate. Sines read a shared table built on first use; saw and square edges are softened
 * by PolyBlep.
 */
#include "engine/audio/synth/oscillator.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {

const std::array<float, kSineTableSize + 1>& SineTable() {
  static const std::array<float, kSineTableSize + 1> table = [] {
    std::array<float, kSineTableSize + 1> t{};
    // Runs to kSineTableSize inclusive, because SineCycles reads t[i + 1] from the last cell too.
    for (int i = 0; i <= kSineTableSize; ++i)
      t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
    return t;
  }();
  return table;
}

namespace {

// Smooths the jump of a saw or square over one sample on each side, which removes most aliasing.
float PolyBlep(double t, double dt) {
  // At t = 0 this gives -1, which lifts the saw from -1 to 0, the middle of its jump. With dt = 0
  // neither branch divides.
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0.f;
}
}  // namespace

float Oscillator::Next(float hz) {
  double dt = std::abs(static_cast<double>(hz)) / kSynthRate;
  double t = phase_;
  float out = 0;
  switch (wave_) {
    case Wave::Sine: out = SineCycles(t); break;
    case Wave::Saw: out = static_cast<float>(2.0 * t - 1.0) - PolyBlep(t, dt); break;
    case Wave::Square: {
      out = t < 0.5 ? 1.f : -1.f;
      out += PolyBlep(t, dt);
      // Half a cycle on, the square's falling edge sits at the wrap point PolyBlep expects.
      double t2 = t + 0.5;
      out -= PolyBlep(t2 - std::floor(t2), dt);
      break;
    }
    case Wave::Triangle: out = static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t); break;
  }
  phase_ += static_cast<double>(hz) / kSynthRate;
  // floor also brings a phase made negative by a negative hz back into range.
  if (phase_ >= 1.0 || phase_ < 0.0) phase_ -= std::floor(phase_);
  return out;
}

}  // namespace engine
