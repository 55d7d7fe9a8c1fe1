/*
 * Sums frame times until they reach the span, then writes one line to the stream and the log and
 * starts again from zero.
 */
#include "engine/window/frame_times.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/base/log.h"
#include "engine/render/quality_settings.h"

namespace engine {

namespace {
std::string OneDecimal(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", v);
  return b;
}
}  // namespace

void FrameTimes::Add(double seconds) {
  sum_ += seconds;
  worst_ = std::max(worst_, seconds);
  ++frames_;
  if (sum_ < span_) return;
  // The fps figure is the inverse of the mean time, not a mean of each frame's rate: 300 frames
  // over 5.1 s give 17.0 ms and 58.8 fps.
  double mean = sum_ / static_cast<double>(frames_);
  int level = QualitySettings::GetQualityLevel();
  const auto& names = QualitySettings::names();
  // A level outside the list of names prints as "?" instead of indexing past it.
  std::string quality = level >= 0 && level < static_cast<int>(names.size()) ? names[static_cast<size_t>(level)] : "?";
  std::string line = Format("Frame time: {} ms mean ({} fps), {} ms worst over {} frames, quality {}",
                            OneDecimal(mean * 1000), OneDecimal(1 / mean), OneDecimal(worst_ * 1000), frames_, quality);
  out_ << line << std::endl;
  Log::Message("{}", line);
  sum_ = worst_ = 0;
  frames_ = 0;
}

}  // namespace engine
