/*
 * Steps AnimationPlayer through fixed frames and checks how long clips run, how they loop and
 * fade, when their events fire and how keyframes pose the object. Each test begins in an emptied
 * world with one object that carries both a player and a probe. A test builds its clips with the
 * helpers, adds them to the player, starts one and runs an exact number of frames. It then reads
 * the result from the player's state, the probe's counters, the object's transform or the captured
 * log. The frame counts are chosen to land just before or just on a boundary, so changing the
 * frame step shifts what the tests prove.
 */
#include "engine/animation/animation_player.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

// Receives clip events on the animated object.
class AnimEventProbe : public Component {
  MURK_COMPONENT(AnimEventProbe, Component)
 public:
  int hits = 0;
  float lastFloat = 0;
  std::string lastText;
  void Hit() { ++hits; }
  // This makes the method reachable by its name, which is how a clip event finds it: the event
  // holds only the text "Hit".
  MURK_OP(Hit)
  void HitWith(float v) { ++hits; lastFloat = v; }
  MURK_OP(HitWith)
  void Say(std::string s) { ++hits; lastText = s; }
  MURK_OP(Say)
  void StopIt() { ++hits; GetComponent<AnimationPlayer>()->Stop(); }
  // Stops the player from inside one of its own events, so the player has to cope with being
  // changed while it is still handing events out.
  MURK_OP(StopIt)
};
MURK_REGISTER(AnimEventProbe)

AnimationEventData Event(float time, std::string fn) {
  AnimationEventData e;
  e.time = time;
  e.function = std::move(fn);
  return e;
}

// The clip has no keys, so playing it moves nothing and only its time, its events and its playing
// state can be seen.
AnimationClip Clip(std::string name, float length, bool loop = false) {
  AnimationClip c;
  c.name = std::move(name);
  c.length = length;
  c.loop = loop;
  return c;
}

class AnimationPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The world and the log capture are shared by the whole process. Without the reset, objects
    // and messages from an earlier test would reach this one.
    World::Get().Reset();
    Log::ClearCapture();
    go = GameObject::Create("Door");
    probe = go->AddComponent<AnimEventProbe>();
    player = go->AddComponent<AnimationPlayer>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Frame(1 / 60.f);
  }
  GameObject* go = nullptr;
  AnimEventProbe* probe = nullptr;
  AnimationPlayer* player = nullptr;
};

struct LengthCase {
  float length, speed;
  int frames;  // at 60 frames a second, the frame on which it stops
};
class PlayLengthTest : public AnimationPlayerTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PlayLengthTest, IsPlayingForTheLengthOverTheSpeed) {
  LengthCase c = GetParam();
  player->AddClip(Clip("Open", c.length));
  player->speed = c.speed;
  ASSERT_TRUE(player->Play("Open"));
  // Stopping one frame short pins the end to a single frame: the clip must still play here and be
  // over after the next.
  Frames(c.frames - 1);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_TRUE(player->IsPlaying("Open"));
  Frames(1);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(player->IsPlaying("Open"));
}

// The frame count is length / |speed| * 60. A 2 s clip at half speed takes 4 s, or 240 frames, and
// speed -1 takes as long as speed 1.
INSTANTIATE_TEST_SUITE_P(Cases, PlayLengthTest,
                         ::testing::Values(LengthCase{1, 1, 60}, LengthCase{1, 2, 30}, LengthCase{2, 0.5f, 240},
                                           LengthCase{0.5f, 1, 30}, LengthCase{1, -1, 60}));

TEST_F(AnimationPlayerTest, LoopingClipKeepsPlaying) {
  player->AddClip(Clip("Idle", 0.5f, true));
  player->Play("Idle");
  // 200 frames are about 3.3 s, so the clip passes its end six times and its time must wrap back
  // below 0.5 each time.
  Frames(200);
  EXPECT_TRUE(player->IsPlaying("Idle"));
  EXPECT_LT(player->time, 0.5f);
}

TEST_F(AnimationPlayerTest, UnknownClipIsRefused) {
  EXPECT_FALSE(player->Play("Nope"));
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_TRUE(Log::Contains("no clip 'Nope'"));
}

TEST_F(AnimationPlayerTest, CrossFadeSwitchesTheCurrentClipAndFadesTheOldOne) {
  player->AddClip(Clip("Idle", 1, true));
  player->AddClip(Clip("React", 2, true));
  player->Play("Idle");
  Frames(5);
  ASSERT_TRUE(player->CrossFade("React", 0.25f));
  EXPECT_EQ(player->currentClip, "React");
  EXPECT_TRUE(player->IsPlaying("React"));
  EXPECT_TRUE(player->IsPlaying("Idle")) << "the old clip plays on while it fades out";
  Frames(15);  // 0.25 s
  EXPECT_FALSE(player->IsPlaying("Idle"));
  EXPECT_FLOAT_EQ(player->fadeWeight, 1);
  EXPECT_TRUE(player->IsPlaying("React"));
}

TEST_F(AnimationPlayerTest, EventsFireOnceAtTheirTime) {
  AnimationClip c = Clip("Open", 1);
  // The later event is listed first, so each must fire by its time and not by its place in the
  // list.
  c.events = {Event(0.5f, "Hit"), Event(0, "Hit")};
  player->AddClip(c);
  player->Play("Open");
  Frames(1);
  EXPECT_EQ(probe->hits, 1) << "an event at 0 fires as the clip starts";
  Frames(28);  // t = 29/60, just before 0.5
  EXPECT_EQ(probe->hits, 1);
  // The 30th frame brings the time to 0.5, where the second event is due.
  Frames(1);
  EXPECT_EQ(probe->hits, 2);
  Frames(60);
  EXPECT_EQ(probe->hits, 2) << "nothing fires again after the clip has ended";
}

TEST_F(AnimationPlayerTest, LoopingEventsFireOncePerLoop) {
  AnimationClip c = Clip("Step", 0.5f, true);
  c.events = {Event(0.25f, "Hit")};
  player->AddClip(c);
  player->Play("Step");
  // One second covers the event at 0.25 s in the first loop and again at 0.75 s, which is 0.25 s
  // into the second.
  Frames(60);  // two loops
  EXPECT_EQ(probe->hits, 2);
}

TEST_F(AnimationPlayerTest, EventsPassTheArgumentTheOperationTakes) {
  AnimationClip c = Clip("Talk", 1);
  AnimationEventData f = Event(0.1f, "HitWith");
  f.floatParameter = 2.5f;
  AnimationEventData s = Event(0.2f, "Say");
  s.stringParameter = "boo";
  // The operation's parameter type decides which field of the event is passed on. The last event
  // names no operation on the object and must be logged rather than end the test.
  c.events = {f, s, Event(0.3f, "NobodyHasThis")};
  player->AddClip(c);
  player->Play("Talk");
  Frames(30);
  EXPECT_FLOAT_EQ(probe->lastFloat, 2.5f);
  EXPECT_EQ(probe->lastText, "boo");
  EXPECT_TRUE(Log::Contains("'NobodyHasThis'"));
}

TEST_F(AnimationPlayerTest, AnEventThatStopsThePlayerEndsTheStep) {
  AnimationClip c = Clip("Open", 1);
  c.events = {Event(0.1f, "StopIt"), Event(0.15f, "Hit")};
  player->AddClip(c);
  player->Play("Open");
  for (int i = 0; i < 3; ++i) World::Get().Frame(0.2f);  // both events lie in the first step
  // The stop at 0.1 s must drop the event at 0.15 s even though the same 0.2 s step had already
  // covered both.
  EXPECT_EQ(probe->hits, 1);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(AnimationPlayerTest, KeyframesMoveTheObjectAndEndOnTheLastKey) {
  AnimationClip c = Clip("Run", 1);
  // Both keys start out with default values. The first keeps its time, which puts it at the start,
  // and only the second is given one.
  c.positionKeys = {{}, {}};
  c.positionKeys[0].value = {0, 0, 0};
  c.positionKeys[1].time = 1;
  c.positionKeys[1].value = {10, 0, 4};
  c.rotationKeys = {{}, {}};
  c.rotationKeys[1].time = 1;
  c.rotationKeys[1].value = Quat::Euler(0, 90, 0);
  player->AddClip(c);
  player->Play("Run");
  Frames(30);
  EXPECT_NEAR(go->transform().localPosition().x, 5, 1e-3);
  EXPECT_NEAR(go->transform().localEulerAngles().y, 45, 1e-2);
  // This runs 10 frames past the end, and the pose must rest exactly on the last key instead of
  // overshooting it.
  Frames(40);
  EXPECT_EQ(go->transform().localPosition(), (Vec3{10, 0, 4}));
  EXPECT_NEAR(go->transform().localEulerAngles().y, 90, 1e-3);
  go->transform().SetLocalPosition({1, 1, 1});
  Frames(1);
  EXPECT_EQ(go->transform().localPosition(), (Vec3{1, 1, 1})) << "a finished clip no longer holds the pose";
}

TEST_F(AnimationPlayerTest, PlaysItsDefaultClipWhenEnabled) {
  GameObject* other = GameObject::Create("Fan");
  // Between BeginBuild and EndBuild the component can be given its clips and its default clip
  // before it is enabled. Activate then enables it, and by that time "Spin" is there to play.
  World::Get().BeginBuild();
  GameObject* built = GameObject::Create("Fan2");
  auto* p = built->AddComponent<AnimationPlayer>();
  p->AddClip(Clip("Spin", 1, true));
  p->clip = "Spin";
  World::Get().EndBuild();
  World::Get().Activate(built);
  EXPECT_TRUE(p->IsPlaying("Spin"));
  // This one is added outside a build and names no default clip, so nothing may start.
  auto* q = other->AddComponent<AnimationPlayer>();
  EXPECT_FALSE(q->IsPlaying());
}

}  // namespace
