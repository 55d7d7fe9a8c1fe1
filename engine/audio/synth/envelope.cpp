/*
 * Turns a time or position into an amplitude. StrikeEnvelope is the stepped form of Strike, with
 * its per-frame fall worked out once in the constructor. Breakpoints finds the segment around t
 * and eases across it with SmoothStep, which relies on points in time order.
 */
#include "engine/audio/synth/envelope.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/synth_constants.h"

namespace engine {

float Strike(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

StrikeEnvelope::StrikeEnvelope(float attack, float decay)
    : attackFrames_(SecondsToFrames(attack)), fall_(std::exp(-1.f / (std::max(decay, 1e-5f) * kSynthRate))) {}

// ln 1000 is about 6.9, so a decay of 0.1 s stays audible for about 0.69 s after the attack.
size_t StrikeEnvelope::AudibleFrames() const {
  // level falls by fall_ a frame: 1000 = fall_^-k
  return attackFrames_ + static_cast<size_t>(std::log(1000.f) / -std::log(fall_)) + 1;
}

float Hann01(float x) {
  if (x <= 0 || x >= 1) return 0;
  return 0.5f - 0.5f * std::cos(2.f * 3.14159265f * x);
}

float SmoothStep(float x) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  return x * x * (3 - 2 * x);
}

float Breakpoints::At(float t) const {
  if (points_.empty()) return 0;
  if (t <= points_.front().time) return points_.front().value;
  for (size_t i = 1; i < points_.size(); ++i) {
    const Point& a = points_[i - 1];
    const Point& b = points_[i];
    // Two points at the same time make a jump, since no t falls between them.
    if (t < b.time) {
      float span = b.time - a.time;
      float u = span > 0 ? (t - a.time) / span : 1.f;
      return a.value + (b.value - a.value) * SmoothStep(u);
    }
  }
  return points_.back().value;
}

}  // namespace engine
