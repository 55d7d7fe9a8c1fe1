/*
 * Implements recursive filters that take one sample at a time and carry their state in members, so
 * each stream needs its own instance and samples must arrive in order. Coefficients are worked out
 * apart from processing, and every cutoff passes through Nyquisted first.
 */
#include "engine/audio/synth/filter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/synth_constants.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530718f;
// The ceiling of 0.45 of the rate keeps w below pi, so sin(w) stays positive and the Biquad poles
// stay stable.
float Nyquisted(float hz) { return std::clamp(hz, 5.f, kSynthRate * 0.45f); }
}  // namespace

OnePole OnePole::Lowpass(float hz) {
  OnePole f;
  f.SetCutoff(hz);
  return f;
}

OnePole OnePole::Highpass(float hz) {
  OnePole f;
  f.high_ = true;
  f.SetCutoff(hz);
  return f;
}

void OnePole::SetCutoff(float hz) { a_ = 1.f - std::exp(-kTwoPi * Nyquisted(hz) / kSynthRate); }

float OnePole::Process(float x) {
  // y_ is always the lowpassed signal; the highpass is what remains of the input after subtracting
  // it.
  y_ += a_ * (x - y_);
  return high_ ? x - y_ : y_;
}

void Biquad::Set(BiquadType type, float hz, float q, float gainDb) {
  float w = kTwoPi * Nyquisted(hz) / kSynthRate;
  float cw = std::cos(w), sw = std::sin(w);
  float alpha = sw / (2.f * std::max(q, 0.05f));
  // A is the square root of the peak's gain, hence 40 and not 20: 6 dB gives A of about 1.41 and a
  // gain of about 2 at the centre.
  float A = std::pow(10.f, gainDb / 40.f);
  float b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (type) {
    case BiquadType::Lowpass:
      b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = b0;
      a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
      break;
    case BiquadType::Highpass:
      b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = b0;
      a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
      break;
    case BiquadType::Bandpass:  // 0 dB at the centre
      b0 = alpha; b1 = 0; b2 = -alpha;
      a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
      break;
    case BiquadType::Peak:
      b0 = 1 + alpha * A; b1 = -2 * cw; b2 = 1 - alpha * A;
      a0 = 1 + alpha / A; a1 = -2 * cw; a2 = 1 - alpha / A;
      break;
    case BiquadType::Notch:
      b0 = 1; b1 = -2 * cw; b2 = 1;
      a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
      break;
  }
  b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
}

float Biquad::Process(float x) {
  float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_; x1_ = x;
  y2_ = y1_; y1_ = y;
  return y;
}

Resonator::Resonator(float hz, float tau) {
  float w = kTwoPi * Nyquisted(hz) / kSynthRate;
  float r = std::exp(-1.f / (std::max(tau, 1e-4f) * kSynthRate));
  // The bare recursion rings with peak near 1 / sin(w), so this factor brings a unit impulse back
  // to about 1.
  gain_ = std::sin(w);
  c1_ = 2.f * r * std::cos(w);
  c2_ = -r * r;
}

float Resonator::Process(float x) {
  float y = gain_ * x + c1_ * y1_ + c2_ * y2_;
  y2_ = y1_;
  y1_ = y;
  return y;
}

}  // namespace engine
