#pragma once
// 16-bit samples: what the disk cache stores and the sound device takes.
#include <cmath>
#include <cstdint>

namespace engine {

inline int16_t ToPcm16(float x) {
  if (!(x > -1.f)) x = x != x ? 0.f : -1.f;  // NaN to silence rather than to a full-scale click
  if (x > 1.f) x = 1.f;
  return static_cast<int16_t>(std::lrint(x * 32767.f));
}

inline float FromPcm16(int16_t s) { return static_cast<float>(s) / 32767.f; }

}  // namespace engine
