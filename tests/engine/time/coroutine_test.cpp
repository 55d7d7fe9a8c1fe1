/*
 * Drives coroutines frame by frame and checks when they start, wait, resume and stop. Small Task
 * functions write named steps to a Trace, and the fixture starts them on an owner component in a
 * World that is reset before each test. StartCoroutine runs a body up to its first wait, so a step
 * can appear before a frame has passed; later steps need calls to Frames.
 */
#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "tests/engine/scene/test_components.h"

using namespace engine;
using testing_components::Recorder;

namespace {

// Steps of a sequence, recorded with the game time they happened at.
struct Trace {
  std::vector<std::pair<std::string, double>> steps;
  void Mark(std::string s) { steps.emplace_back(std::move(s), Time::time()); }
  bool Has(const std::string& s) const {
    for (auto& [n, t] : steps)
      if (n == s) return true;
    return false;
  }
};

Task WaitThenMark(Trace* t, double seconds, bool realtime) {
  t->Mark("begin");
  if (realtime) co_await WaitRealtime(seconds);
  else co_await Wait(seconds);
  t->Mark("end");
}

Task Inner(Trace* t) {
  t->Mark("inner-begin");
  co_await Wait(1);
  t->Mark("inner-end");
}

Task Outer(Trace* t) {
  t->Mark("outer-begin");
  co_await Inner(t);
  t->Mark("outer-end");
}

Task Forever(Trace* t) {
  for (;;) {
    t->Mark("tick");
    co_await NextFrame();
  }
}

class CoroutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    owner = GameObject::Create("Owner")->AddComponent<Recorder>();
  }
  // Each frame is 0.1 s, so ten of them use up the one-second waits below.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Frame(0.1f);
  }
  Recorder* owner = nullptr;
  Trace trace;
};

TEST_F(CoroutineTest, RunsAtOnceUntilItsFirstWait) {
  owner->StartCoroutine(WaitThenMark(&trace, 1, false));
  ASSERT_EQ(trace.steps.size(), 1u);
  EXPECT_EQ(trace.steps[0].first, "begin");
}

TEST_F(CoroutineTest, GameTimeWaitEndsOnTimeAndStopsWhilePaused) {
  owner->StartCoroutine(WaitThenMark(&trace, 1, false));
  Frames(5);  // 0.5 s
  Time::SetTimeScale(0);
  Frames(50);
  EXPECT_FALSE(trace.Has("end")) << "time scale 0 stops game-time waits";
  Time::SetTimeScale(1);
  // Half a second was left when time stopped: four frames reach 0.9 s of game time and the fifth
  // reaches 1.0, the 50 paused frames adding nothing.
  Frames(4);
  EXPECT_FALSE(trace.Has("end"));
  Frames(1);
  ASSERT_TRUE(trace.Has("end"));
  EXPECT_NEAR(trace.steps.back().second, 1.0, 1e-6);
}

TEST_F(CoroutineTest, RealtimeWaitGoesOnWhilePaused) {
  Time::SetTimeScale(0);
  owner->StartCoroutine(WaitThenMark(&trace, 1, true));
  Frames(9);
  EXPECT_FALSE(trace.Has("end"));
  Frames(1);
  EXPECT_TRUE(trace.Has("end"));
}

TEST_F(CoroutineTest, ZeroWaitStillLastsUntilTheNextFrame) {
  // The wait suspends even for zero seconds, so "end" cannot appear within StartCoroutine itself.
  owner->StartCoroutine(WaitThenMark(&trace, 0, false));
  EXPECT_FALSE(trace.Has("end"));
  Frames(1);
  EXPECT_TRUE(trace.Has("end"));
}

TEST_F(CoroutineTest, AwaitingAnotherSequenceRunsItAsAPart) {
  owner->StartCoroutine(Outer(&trace));
  EXPECT_TRUE(trace.Has("inner-begin"));
  // Outer goes on in the same frame in which Inner ends, the tenth, not one frame later.
  Frames(9);
  EXPECT_FALSE(trace.Has("outer-end"));
  Frames(1);
  EXPECT_TRUE(trace.Has("inner-end"));
  EXPECT_TRUE(trace.Has("outer-end"));
}

TEST_F(CoroutineTest, StoppingByNameByHandleAndAll) {
  // The coroutines keep raw pointers to these locals, so all of them have to be stopped before the
  // test returns.
  Trace a, b, c;
  owner->StartCoroutine(Forever(&a), "A");
  Coroutine hb = owner->StartCoroutine(Forever(&b), "B");
  owner->StartCoroutine(Forever(&c), "A");
  owner->StopCoroutine("A");
  owner->StopCoroutine(hb);
  Frames(3);
  // The one step each is the tick made inside StartCoroutine; the name "A" stopped both coroutines
  // that share it.
  EXPECT_EQ(a.steps.size(), 1u);
  EXPECT_EQ(b.steps.size(), 1u);
  EXPECT_EQ(c.steps.size(), 1u);
  EXPECT_FALSE(hb.IsRunning());
  owner->StartCoroutine(Forever(&a));
  owner->StartCoroutine(Outer(&b));
  owner->StopAllCoroutines();
  EXPECT_EQ(Scheduler().RunningCount(owner), 0u) << "stopping the outer sequence takes its part too";
}

TEST_F(CoroutineTest, NeverResumesOnADestroyedOwner) {
  owner->StartCoroutine(Forever(&trace));
  Frames(2);
  size_t before = trace.steps.size();
  Destroy(owner->gameObject());
  Frames(3);
  EXPECT_LE(trace.steps.size(), before + 1);  // at most the frame of the destroy call itself
  EXPECT_EQ(Scheduler().RunningCount(), 0u);
}

TEST_F(CoroutineTest, UntilChecksOncePerFrame) {
  bool go = false;
  struct Local {
    // The flag comes as a pointer so that the condition reads the test's current value at each
    // check, not a copy made at the start.
    static Task WaitFor(Trace* t, bool* flag) {
      co_await Until([flag] { return *flag; });
      t->Mark("done");
    }
  };
  owner->StartCoroutine(Local::WaitFor(&trace, &go));
  Frames(3);
  EXPECT_FALSE(trace.Has("done"));
  go = true;
  Frames(1);
  EXPECT_TRUE(trace.Has("done"));
}

TEST_F(CoroutineTest, CannotStartOnAnInactiveObject) {
  owner->gameObject()->SetActive(false);
  Coroutine h = owner->StartCoroutine(Forever(&trace));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(trace.steps.empty());
}

}  // namespace
