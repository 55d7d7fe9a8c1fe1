/*
 * Checks how TouchTracker turns finger events into one phase per Advance. Tests feed Begin, Move,
 * End and Cancel between Advances and read the result through Find and touches. A touch that ended
 * or was cancelled stays listed for one frame and is then dropped.
 */
#include "engine/input/touch.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::test {
namespace {

struct Frame {
  TouchPhase phase;
  Vec2 position, delta;
};

// A frame in which the finger isn't listed adds nothing, so the result may be shorter than the
// number of frames. That is how a dropped touch shows.
std::vector<Frame> Advance(TouchTracker& t, int frames, int id = 0) {
  std::vector<Frame> out;
  for (int i = 0; i < frames; ++i) {
    t.Advance();
    const Touch* touch = t.Find(id);
    if (touch) out.push_back({touch->phase, touch->position, touch->deltaPosition});
  }
  return out;
}

void ExpectFrames(const std::vector<Frame>& got, const std::vector<Frame>& want) {
  // Stops the helper on a size mismatch, before the loop could index past the shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].phase, want[i].phase) << i;
    EXPECT_EQ(got[i].position, want[i].position) << i;
    EXPECT_EQ(got[i].delta, want[i].delta) << i;
  }
}

TEST(TouchTracker, PhasesFollowTheFinger) {
  TouchTracker t;
  t.Begin(0, {10, 10});
  auto frames = Advance(t, 1);
  // From (10, 10) to (15, 12) gives a delta of (5, 2). The second frame has no move and turns
  // Stationary.
  t.Move(0, {15, 12});
  auto more = Advance(t, 2);
  frames.insert(frames.end(), more.begin(), more.end());
  t.End(0);
  more = Advance(t, 2);
  frames.insert(frames.end(), more.begin(), more.end());
  ExpectFrames(frames, {{TouchPhase::Began, {10, 10}, {0, 0}},
                        {TouchPhase::Moved, {15, 12}, {5, 2}},
                        {TouchPhase::Stationary, {15, 12}, {0, 0}},
                        {TouchPhase::Ended, {15, 12}, {0, 0}}});
  EXPECT_TRUE(t.touches().empty());
}

TEST(TouchTracker, ATapBeforeTheNextFrameBeginsAndEndsOnTwoFrames) {
  TouchTracker t;
  t.Begin(4, {100, 50});
  t.Move(4, {104, 50});
  t.End(4);
  // Began keeps the place of the first contact. The move waits for the Ended frame, where 104 -
  // 100 gives the delta of 4.
  ExpectFrames(Advance(t, 3, 4), {{TouchPhase::Began, {100, 50}, {0, 0}}, {TouchPhase::Ended, {104, 50}, {4, 0}}});
}

TEST(TouchTracker, FingersAreListedInTheOrderTheyBegan) {
  TouchTracker t;
  t.Begin(7, {1, 1});
  t.Begin(2, {2, 2});
  t.Begin(7, {3, 3});  // a repeated begin only moves the finger
  t.Advance();
  ASSERT_EQ(t.touches().size(), 2u);
  EXPECT_EQ(t.touches()[0].fingerId, 7);
  EXPECT_EQ(t.touches()[1].fingerId, 2);
  t.Cancel(7);
  t.Move(9, {5, 5});  // a finger we never saw begin is ignored
  t.Advance();
  EXPECT_EQ(t.Find(7)->phase, TouchPhase::Canceled);
  EXPECT_EQ(t.Find(9), nullptr);
  t.Advance();
  EXPECT_EQ(t.touches().size(), 1u);
}

}  // namespace
}  // namespace engine::test
