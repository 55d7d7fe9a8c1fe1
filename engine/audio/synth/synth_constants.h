/*
 * Fixes the synthesis sample rate and rounds seconds to whole frames.
 */
#pragma once
#include <cstddef>

namespace engine {

inline constexpr int kSynthRate = 44100;

inline constexpr size_t SecondsToFrames(float seconds) {
  return seconds <= 0 ? 0 : static_cast<size_t>(seconds * kSynthRate + 0.5f);
}

}  // namespace engine
