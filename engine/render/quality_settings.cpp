/*
 * Holds quality level and swap interval within their ranges as state shared by the whole program;
 * an explicit level blocks later defaults until Reset.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>

namespace engine {

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> n = {"Low", "Medium", "High"};
  return n;
}

void QualitySettings::SetQualityLevel(int level) {
  level_ = std::clamp(level, 0, static_cast<int>(names().size()) - 1);
  chosen_ = true;
}

void QualitySettings::SetDefaultQualityLevel(int level) {
  if (!chosen_) level_ = std::clamp(level, 0, static_cast<int>(names().size()) - 1);
}

void QualitySettings::SetVSyncCount(int count) { vSync_ = std::clamp(count, 0, 4); }

void QualitySettings::Reset() {
  level_ = 2;
  chosen_ = false;
  vSync_ = 1;
  // The device facts are restored too, so values set by one test do not reach the next.
  SystemInfo::systemMemorySize = 4096;
  SystemInfo::touchScreen = false;
}

}  // namespace engine
