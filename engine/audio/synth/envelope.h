#pragma once
// Amplitude shapes over time, in seconds.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// A struck sound: 0 before the onset, a linear rise over attack, then an exponential fall with time
// constant decay (down to 1/e after decay seconds).
float Strike(float t, float attack, float decay);

// Strike() sample by sample without an exp per sample: for events rendered in the millions.
class StrikeEnvelope {
 public:
  StrikeEnvelope(float attack, float decay);
  float Next() {
    float v;
    if (rise_ < attackFrames_) {
      v = static_cast<float>(rise_++) / static_cast<float>(attackFrames_);
    } else {
      v = level_;
      level_ *= fall_;
    }
    return v;
  }
  // Frames until the envelope is below 1/1000 (-60 dB): past that an event need not be rendered.
  size_t AudibleFrames() const;

 private:
  size_t attackFrames_, rise_ = 0;
  float level_ = 1, fall_;
};

// 0 outside [0, 1], a smooth hump inside (one period of 0.5 - 0.5 cos).
float Hann01(float x);

float SmoothStep(float x);  // 0 below 0, 1 above 1, an S in between

// Values at times, joined by smooth steps; before the first and after the last the end values hold.
class Breakpoints {
 public:
  struct Point {
    float time, value;
  };
  Breakpoints(std::initializer_list<Point> points) : points_(points) {}
  explicit Breakpoints(std::vector<Point> points) : points_(std::move(points)) {}
  float At(float t) const;

 private:
  std::vector<Point> points_;  // in time order
};

}  // namespace engine
