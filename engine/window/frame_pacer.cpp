#include "engine/window/frame_pacer.h"

#include <algorithm>

namespace engine {

double PacingRate(const PacingInput& in) {
  if (in.hidden) return FramePacer::kHiddenRate;
  double refresh = in.refreshRate > 0 ? in.refreshRate : 60;
  if (in.vSyncCount > 0) return in.swapIntervalWorks ? 0 : refresh / in.vSyncCount;
  if (in.targetFrameRate > 0) return std::min<double>(in.targetFrameRate, FramePacer::kUncappedLimit);
  return FramePacer::kUncappedLimit;
}

void FramePacer::SetRate(double fps) {
  double period = fps > 0 ? 1.0 / fps : 0;
  if (period != period_) due_ = -1;
  period_ = period;
}

double FramePacer::WaitBeforeNextFrame(double now) {
  if (period_ <= 0) return 0;
  if (due_ < 0) due_ = now;  // the first frame counts as started now
  double next = due_ + period_;
  if (next < now - period_) next = now;  // more than a frame behind: start afresh, no rush
  due_ = next;
  return std::max(0.0, next - now);
}

}  // namespace engine
