/*
 * Checks tweens that move or turn a transform over time: how they end, how they are cancelled or
 * replaced, and which clock they follow. Each test starts a tween on one object, keeps the
 * returned handle where it needs it, and advances the world by frames of 1/60 s, since the world's
 * frame is what moves a tween along. Completion callbacks raise a local counter, which shows both
 * missing and repeated calls.
 */
#include "engine/animation/tween.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    go = GameObject::Create("Item");
    // The start differs from the targets on every axis that the tests check for movement, so a
    // tween that does nothing cannot pass.
    go->transform().SetLocalPosition({1, 2, 3});
  }
  void Frames(int n, float dt = 1 / 60.f) {
    for (int i = 0; i < n; ++i) World::Get().Frame(dt);
  }
  GameObject* go = nullptr;
};

TEST_F(TweenTest, MoveEndsExactlyOnTargetAndCallsBackOnce) {
  int done = 0;
  // These numbers have no exact binary form, so interpolation alone could end a rounding error
  // away. The exact comparison below requires the target itself to be written at the end.
  Vec3 target{0.1f, -0.7f, 0.3f};
  Tweens::MoveLocal(go->transform(), target, 0.5f).OnComplete([&] { ++done; });
  Frames(15);
  Vec3 mid = go->transform().localPosition();
  EXPECT_NE(mid, target);
  EXPECT_NE(mid, (Vec3{1, 2, 3}));
  Frames(15);
  EXPECT_EQ(go->transform().localPosition(), target);
  EXPECT_EQ(done, 1);
  Frames(10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RotateEndsExactlyOnTarget) {
  Quat target = Quat::Euler(10, 200, 5).Normalized();
  Tweens::RotateLocal(go->transform(), target, 0.5f).SetEase(TweenEase::Linear);
  // Half a second is 30 frames; the extra one leaves room for rounding in the summed time.
  Frames(31);
  EXPECT_EQ(go->transform().localRotation(), target);
}

TEST_F(TweenTest, CancelledTweenStopsWhereItIs) {
  int done = 0;
  TweenHandle h = Tweens::MoveLocal(go->transform(), {0, 0, 0}, 1.f);
  h.OnComplete([&] { ++done; });
  Frames(10);
  h.Cancel();
  Vec3 at = go->transform().localPosition();
  EXPECT_FALSE(h.IsActive());
  Frames(60);
  EXPECT_EQ(go->transform().localPosition(), at);
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, CancelWithCompleteJumpsToTheTarget) {
  int done = 0;
  TweenHandle h = Tweens::MoveLocal(go->transform(), {4, 4, 4}, 1.f);
  h.OnComplete([&] { ++done; });
  Frames(3);
  // Both effects happen inside the call: the position and the callback are checked with no frame
  // in between.
  h.Cancel(true);
  EXPECT_EQ(go->transform().localPosition(), (Vec3{4, 4, 4}));
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ANewMoveReplacesTheOldOne) {
  TweenHandle first = Tweens::MoveLocal(go->transform(), {10, 0, 0}, 0.2f);
  Frames(3);
  TweenHandle second = Tweens::MoveLocal(go->transform(), {0, 0, -5}, 1.f);
  EXPECT_FALSE(first.IsActive());
  Frames(20);  // past the first one's end: it must not snap the object to its target
  EXPECT_NE(go->transform().localPosition(), (Vec3{10, 0, 0}));
  // 61 frames in all since the second move began, just past its full second.
  Frames(41);
  EXPECT_EQ(go->transform().localPosition(), (Vec3{0, 0, -5}));
  EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, GameTimeByDefaultRealTimeWhenAsked) {
  Time::SetTimeScale(0);
  TweenHandle scaled = Tweens::MoveLocal(go->transform(), {0, 0, 0}, 0.5f);
  GameObject* menu = GameObject::Create("Menu");
  Tweens::MoveLocal(menu->transform(), {5, 0, 0}, 0.5f).SetUnscaled();
  // 40 frames are about 0.67 s of real time, enough to finish the unscaled tween, while the
  // game-time tween has not advanced at all.
  Frames(40);
  EXPECT_EQ(go->transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_TRUE(scaled.IsActive());
  EXPECT_EQ(menu->transform().localPosition(), (Vec3{5, 0, 0}));
}

TEST_F(TweenTest, EndsQuietlyWhenItsObjectGoes) {
  int done = 0;
  TweenHandle h = Tweens::MoveLocal(go->transform(), {0, 0, 0}, 0.5f);
  h.OnComplete([&] { ++done; });
  Frames(2);
  // After this go must not be used, so only the handle and the counter are checked. A tween cut
  // short this way does not count as completed.
  World::Get().Destroy(go);
  Frames(60);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(done, 0);
}

}  // namespace
