/*
 * Checks frame pacing by plain numbers, with no window or real clock. A pure function turns the
 * swap, target and refresh settings into a rate, and the pacer turns a rate into waits. Each wait
 * depends on the calls before it, so their order and times matter.
 */
#include "engine/window/frame_pacer.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

TEST(FramePacing, RateFollowsVSyncThenTheTargetFrameRate) {
  struct Case {
    const char* name;
    PacingInput in;
    double want;
  };
  const Case cases[] = {
      {"vsync the swap honours", {1, 30, true, 60, false}, 0},
      {"vsync refused: sleep to the refresh", {1, -1, false, 144, false}, 144},
      {"every second refresh, refused", {2, -1, false, 60, false}, 30},
      {"unknown refresh counts as 60", {1, -1, false, 0, false}, 60},
      {"no vsync: the target", {0, 30, true, 60, false}, 30},
      {"no vsync, default target", {0, -1, true, 60, false}, FramePacer::kUncappedLimit},
      {"absurd target is capped", {0, 100000, true, 60, false}, FramePacer::kUncappedLimit},
      {"minimised", {1, 60, true, 60, true}, FramePacer::kHiddenRate},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PacingRate(c.in), c.want) << c.name;
}

TEST(FramePacing, KeepsASteadyCadenceAcrossLateFrames) {
  FramePacer p;
  p.SetRate(50);  // 20 ms
  EXPECT_NEAR(p.WaitBeforeNextFrame(0), 0.020, 1e-9);
  // A frame that took 5 ms waits the rest; one that woke 3 ms late catches up on the next.
  EXPECT_NEAR(p.WaitBeforeNextFrame(0.025), 0.015, 1e-9);
  // The due times stay on a 20 ms grid: 0.060 - 0.043 = 0.017, so a late wake shortens one wait
  // without shifting the grid.
  EXPECT_NEAR(p.WaitBeforeNextFrame(0.043), 0.017, 1e-9);
  EXPECT_NEAR(p.WaitBeforeNextFrame(0.061), 0.019, 1e-9);
}

TEST(FramePacing, LongStallStartsAfreshInsteadOfRushing) {
  FramePacer p;
  p.SetRate(50);
  p.WaitBeforeNextFrame(0);
  // The frame was due at 0.040, so there is no wait and the grid restarts here: the next is due at
  // 1.020.
  EXPECT_DOUBLE_EQ(p.WaitBeforeNextFrame(1.0), 0);  // a second-long load
  EXPECT_NEAR(p.WaitBeforeNextFrame(1.001), 0.019, 1e-9);  // back to 20 ms frames, not a burst
}

TEST(FramePacing, NoRateNeverWaits) {
  FramePacer p;
  p.SetRate(0);
  EXPECT_EQ(p.WaitBeforeNextFrame(5), 0);
  p.SetRate(-3);
  EXPECT_EQ(p.WaitBeforeNextFrame(6), 0);
}

}  // namespace
}  // namespace engine::test
