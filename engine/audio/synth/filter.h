#pragma once
// Filters for shaping noise and tones. Frequencies in Hz at the synthesis rate.

namespace engine {

// One pole: gentle 6 dB per octave slopes, cheap enough to sweep every sample.
class OnePole {
 public:
  static OnePole Lowpass(float hz);
  static OnePole Highpass(float hz);
  void SetCutoff(float hz);
  float Process(float x);

 private:
  bool high_ = false;
  float a_ = 0, y_ = 0, x1_ = 0;
};

// Two-pole filters after the well-known audio cookbook formulas.
enum class BiquadType { Lowpass, Highpass, Bandpass, Peak, Notch };

class Biquad {
 public:
  Biquad() = default;
  Biquad(BiquadType type, float hz, float q, float gainDb = 0) { Set(type, hz, q, gainDb); }
  // Keeps the filter's memory, so a sweep has no clicks; recompute every few samples, not every one.
  void Set(BiquadType type, float hz, float q, float gainDb = 0);
  float Process(float x);

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A struck object's partial: rings at hz and dies away with time constant tau seconds. An impulse of
// 1 makes a ring of peak about 1.
class Resonator {
 public:
  Resonator(float hz, float tau);
  float Process(float x);

 private:
  float gain_, c1_, c2_;
  float y1_ = 0, y2_ = 0;
};

}  // namespace engine
