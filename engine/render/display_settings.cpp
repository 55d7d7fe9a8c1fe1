/*
 * Keeps the screen settings as process-wide state, with window changes waiting in a single slot
 * until they are taken.
 */
#include "engine/render/display_settings.h"

#include <algorithm>
#include <cmath>

namespace engine {

void DisplaySettings::SetBrightness(float factor) {
  // A NaN would pass through clamp unchanged.
  if (!std::isfinite(factor)) return;
  brightness_ = std::clamp(factor, kMinBrightness, kMaxBrightness);
}

bool DisplaySettings::RequestWindow(WindowMode mode) {
  if (mode.width < 640 || mode.height < 360 || mode.width > 7680 || mode.height > 4320) return false;
  // A newer request replaces one still waiting.
  request_ = mode;
  return true;
}

std::optional<WindowMode> DisplaySettings::TakeRequest() {
  auto r = request_;
  request_.reset();
  return r;
}

void DisplaySettings::Reset() {
  brightness_ = 1;
  request_.reset();
  current_ = WindowMode{};
}

}  // namespace engine
