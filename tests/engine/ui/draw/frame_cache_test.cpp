/*
 * Checks FrameCache, which keeps values by key with a byte size and a last-used frame, and returns
 * the values it drops from Evict and Clear.
 */
#include "engine/ui/draw/frame_cache.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::test {
namespace {

std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(FrameCache, EntriesUnusedForLongGoAndAreHandedBack) {
  FrameCache<int> cache(10, 1000);
  cache.Insert("a", 1, 10, 0);
  cache.Insert("b", 2, 10, 0);
  for (int64_t f = 1; f <= 10; ++f) {
    ASSERT_NE(cache.Find("a", f), nullptr);
    EXPECT_TRUE(cache.Evict(f).empty());
  }
  // Find renewed "a" in each frame, while "b" was last used in frame 0: an age of 10 is still
  // allowed, 11 is not.
  EXPECT_EQ(cache.Evict(11), std::vector<int>{2});
  EXPECT_EQ(cache.Find("b", 11), nullptr);
  EXPECT_EQ(*cache.Find("a", 11), 1);
  EXPECT_EQ(cache.bytes(), 10u);
}

TEST(FrameCache, OverBudgetDropsTheLongestUnusedButNeverWhatIsOnScreen) {
  FrameCache<int> cache(1000, 25);
  cache.Insert("old", 1, 10, 1);
  cache.Insert("mid", 2, 10, 2);
  cache.Insert("new", 3, 10, 3);
  EXPECT_EQ(cache.Evict(3), std::vector<int>{1});
  EXPECT_EQ(cache.bytes(), 20u);
  cache.Insert("big", 4, 100, 4);
  cache.Find("new", 4);
  // Dropping "mid" still leaves 110 bytes against a budget of 25, since entries used in the
  // current frame stay.
  EXPECT_EQ(cache.Evict(4), std::vector<int>{2});  // "new" and "big" are drawn this frame
  EXPECT_EQ(cache.size(), 2u);
}

TEST(FrameCache, ReplacingAndClearingHandBackEveryValue) {
  FrameCache<int> cache(10, 1000);
  cache.Insert("a", 1, 10, 0);
  cache.Insert("a", 2, 20, 0);
  EXPECT_EQ(cache.bytes(), 20u);
  // The value replaced by the second Insert is held until Evict returns it.
  EXPECT_EQ(cache.Evict(0), std::vector<int>{1});
  cache.Insert("b", 3, 5, 0);
  EXPECT_EQ(Sorted(cache.Clear()), (std::vector<int>{2, 3}));
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
}  // namespace engine::test
