#include <gtest/gtest.h>

#include <limits>

#include "engine/base/log.h"
#include "engine/time/time.h"

namespace engine {
namespace {

TEST(TimeScaleTest, StaysWithinZeroAndTheMaximumAndRefusesNaN) {
  struct Case { float asked, kept; } cases[] = {
      {2, 2}, {0, 0}, {-5, 0}, {std::numeric_limits<float>::max(), Time::kMaxTimeScale}, {1e30f, Time::kMaxTimeScale},
      {std::numeric_limits<float>::infinity(), Time::kMaxTimeScale}, {std::numeric_limits<float>::quiet_NaN(), 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    Time::Reset();
    Time::SetTimeScale(0.5f);
    Log::ClearCapture();
    Time::SetTimeScale(c.asked);
    EXPECT_EQ(Time::timeScale(), c.kept);
    EXPECT_EQ(Log::Count(LogLevel::Error), c.asked != c.asked ? 1 : 0);
  }
  Time::Reset();
}

// A frame at the largest scale still has a bounded number of physics steps.
TEST(TimeScaleTest, AFrameAtTheLargestScaleEnds) {
  Time::Reset();
  Time::SetTimeScale(std::numeric_limits<float>::infinity());  // what a script's 1e39 would become
  Time::BeginFrame(1.f);
  long steps = 0;
  while (Time::NextFixedStep() && steps < 1'000'000) ++steps;
  Time::EndFixedSteps();
  EXPECT_GT(steps, 0);
  EXPECT_LT(steps, 1'000'000);
  Time::Reset();
}

}  // namespace
}  // namespace engine
