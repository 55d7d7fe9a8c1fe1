#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

float Time::deltaTime() { return inFixedStep_ ? fixedDelta_ * (timeScale_ > 0 ? 1.f : 0.f) : delta_; }

void Time::SetTimeScale(float s) {
  // NaN would stop time for good and a huge scale makes a frame's fixed steps endless.
  if (std::isnan(s)) {
    Log::Error("Time scale NaN refused; it stays {}", timeScale_);
    return;
  }
  timeScale_ = std::clamp(s, 0.f, kMaxTimeScale);
}

void Time::Reset() {
  delta_ = unscaledDelta_ = 0;
  fixedDelta_ = 0.02f;
  timeScale_ = 1;
  time_ = fixedTime_ = unscaledTime_ = levelLoadTime_ = 0;
  frameCount_ = 0;
  inFixedStep_ = false;
}

void Time::BeginFrame(float unscaledDt) {
  unscaledDelta_ = std::max(0.f, unscaledDt);
  unscaledTime_ += unscaledDelta_;
  // A long stall must not turn into a burst of physics steps.
  delta_ = std::min(unscaledDelta_, maxDelta_) * timeScale_;
  time_ += delta_;
  ++frameCount_;
}

bool Time::NextFixedStep() {
  // The small tolerance keeps rounding in the summed doubles from putting off a step that is due.
  if (fixedTime_ + fixedDelta_ <= time_ + 1e-9) {
    fixedTime_ += fixedDelta_;
    inFixedStep_ = true;
    return true;
  }
  inFixedStep_ = false;
  return false;
}

void Time::EndFixedSteps() { inFixedStep_ = false; }

}  // namespace engine
