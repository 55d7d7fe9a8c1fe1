#pragma once
// Small helpers the generator files share.
#include <span>
#include <vector>

#include "engine/audio/synth/synth_constants.h"

namespace engine::synth {

inline constexpr float kDt = 1.f / kSynthRate;
inline constexpr float kTwoPi = 6.28318530718f;

inline float TimeOf(size_t i) { return static_cast<float>(i) * kDt; }
inline float Seconds(std::span<const float> clip) { return static_cast<float>(clip.size()) * kDt; }

// A working buffer as long as the clip plus room for a tail that will be folded back or cut.
inline std::vector<float> Scratch(std::span<const float> out, float extraSeconds) {
  return std::vector<float>(out.size() + SecondsToFrames(extraSeconds), 0.f);
}

// A whole number of cycles in the loop, so a tone returns to its start at the seam.
inline double LoopHz(double wantedHz, size_t loopFrames) {
  double seconds = static_cast<double>(loopFrames) / kSynthRate;
  double cycles = wantedHz * seconds;
  cycles = cycles < 1 ? 1 : static_cast<double>(static_cast<long>(cycles + 0.5));
  return cycles / seconds;
}

// Cycles of a tone at sample i: computed afresh rather than summed, so it is exact at any length.
inline double CyclesAt(double hz, size_t i) { return hz * static_cast<double>(i) / kSynthRate; }

}  // namespace engine::synth
