/*
 * Drives an Animator through real world frames and checks its parameters, its choice of
 * transitions and its state clock. The fixture gives one object four parameters, one of each type;
 * a test then assigns states and transitions, enters a state with Play or lets a frame enter the
 * default one, sets parameters and runs frames. Setting a parameter moves nothing by itself:
 * transitions are decided inside World::Frame, so the checks on currentState follow a Frames call.
 * The damping tests differ, since SetFloat with a damp time takes its own time step and needs no
 * frame.
 */
#include "engine/animation/animator.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

using namespace engine;

namespace {

AnimatorParameter Param(std::string name, AnimatorParameterType type) {
  AnimatorParameter p;
  p.name = std::move(name);
  p.type = type;
  return p;
}

// The clip gets the state's own name. These tests give the animator no clips, so length alone sets
// how long a state lasts.
AnimatorState State(std::string name, float length, bool loop = false) {
  AnimatorState s;
  s.name = std::move(name);
  s.clip = s.name;
  s.length = length;
  s.loop = loop;
  return s;
}

// Builds a transition with a single condition and no exit time set, so it can fire on the first
// frame in which the condition holds. The threshold matters to the number modes; If and IfNot
// tests leave it at 0.
AnimatorTransition On(std::string from, std::string to, std::string param, AnimatorConditionMode mode,
                      float threshold = 0) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  AnimatorCondition c;
  c.parameter = std::move(param);
  c.mode = mode;
  c.threshold = threshold;
  t.conditions.push_back(c);
  return t;
}

// Builds a transition with no condition. Exit time is counted in lengths of the state, so 1 means
// one full play: for the 0.5 s Attack state that is 30 frames of 1/60 s.
AnimatorTransition AtEnd(std::string from, std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.hasExitTime = true;
  t.exitTime = 1;
  return t;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The world and the log are shared by all tests, so both are emptied first. Otherwise a
    // message left by an earlier test could satisfy Log::Contains.
    World::Get().Reset();
    Log::ClearCapture();
    go = GameObject::Create("Monster");
    anim = go->AddComponent<Animator>();
    anim->parameters = {Param("Speed", AnimatorParameterType::Float), Param("ActionId", AnimatorParameterType::Int),
                        Param("Walking", AnimatorParameterType::Bool), Param("Attack", AnimatorParameterType::Trigger)};
  }
  void Frames(int n, float dt = 1 / 60.f) {
    for (int i = 0; i < n; ++i) World::Get().Frame(dt);
  }
  // The attack model: Idle -> Attack on the trigger, back to Idle when the half-second attack ends.
  void UseAttackModel() {
    anim->states = {State("Idle", 1, true), State("Attack", 0.5f)};
    anim->transitions = {On("Idle", "Attack", "Attack", AnimatorConditionMode::If), AtEnd("Attack", "Idle")};
    // The states were assigned after the component was added, so no state has been entered yet.
    // Play makes Idle current at once instead of on the next frame.
    anim->Play("Idle");
  }
  GameObject* go = nullptr;
  Animator* anim = nullptr;
};

// From rest, the critically damped spring toward target with w = 2 / dampTime follows
// x(t) = target + (x0 - target)(1 + w t) e^(-w t).
struct DampCase {
  float start, target, dampTime, dt;
};
class AnimatorDampingTest : public AnimatorTest, public ::testing::WithParamInterface<DampCase> {};

TEST_P(AnimatorDampingTest, FollowsTheCriticallyDampedSpring) {
  DampCase c = GetParam();
  anim->SetFloat("Speed", c.start);
  // With a damp time of 0.2 s, w is 10. The first 1/60 s step from 0 toward 1 then has w t =
  // 0.1667 and should give 1 - 1.1667 * 0.8465, about 0.0124.
  double w = 2.0 / c.dampTime;
  for (int step = 1; step <= 40; ++step) {
    anim->SetFloat("Speed", c.target, c.dampTime, c.dt);
    // Time is computed from the step number, not summed up, so the reference gathers no rounding
    // error over the 40 steps. Only the animator's own drift counts against the tolerance.
    double t = step * static_cast<double>(c.dt);
    double expected = c.target + (c.start - c.target) * (1 + w * t) * std::exp(-w * t);
    ASSERT_NEAR(anim->GetFloat("Speed"), expected, 1e-4) << "step " << step;
  }
}

// The cases vary one thing at a time around the first: a longer frame, a falling value that
// crosses zero, and a short damp time with small steps.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorDampingTest,
                         ::testing::Values(DampCase{0, 1, 0.2f, 1 / 60.f}, DampCase{0, 1, 0.2f, 1 / 30.f},
                                           DampCase{2, -1, 0.5f, 1 / 60.f}, DampCase{0, 3, 0.1f, 1 / 120.f}));

TEST_F(AnimatorTest, DampingWithoutTimeOrDampTime) {
  anim->SetFloat("Speed", 0.5f);
  anim->SetFloat("Speed", 1, 0.2f, 0);  // a paused frame holds the value
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.5f);
  anim->SetFloat("Speed", 1, 0, 1 / 60.f);  // no damping: straight to the target
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 1);
}

TEST_F(AnimatorTest, DampingNeverOvershootsWhenTheTargetJumpsBack) {
  // Twenty steps cover 1/3 s and bring the value to about 0.845 while it is still rising. The
  // spring's velocity has to survive between calls, and that stored velocity is what could carry
  // the value the wrong way below.
  for (int i = 0; i < 20; ++i) anim->SetFloat("Speed", 1, 0.2f, 1 / 60.f);
  float before = anim->GetFloat("Speed");
  // Moving fast toward 1; a target just below the value must be approached from above, not crossed.
  float target = before - 0.01f;
  for (int i = 0; i < 30; ++i) {
    anim->SetFloat("Speed", target, 0.2f, 1 / 60.f);
    // The small allowance covers float rounding only. The check runs on every step because a brief
    // crossing could be gone again by the last one.
    ASSERT_GE(anim->GetFloat("Speed"), target - 1e-6f);
  }
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreLoggedAndChangeNothing) {
  anim->SetFloat("Speed", 0.25f);
  // A setter of the wrong type must not convert: true would turn 0.25 into 1.
  anim->SetBool("Speed", true);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 0.25f);
  EXPECT_TRUE(Log::Contains("parameter 'Speed'"));
  anim->SetInteger("Missing", 3);
  EXPECT_TRUE(Log::Contains("'Missing' does not exist"));
  // A failed set must not create the parameter as a side effect.
  EXPECT_FALSE(anim->HasParameter("Missing"));
  EXPECT_TRUE(anim->HasParameter("ActionId"));
  anim->SetInteger("ActionId", 7);
  anim->SetBool("Walking", true);
  EXPECT_EQ(anim->GetInteger("ActionId"), 7);
  EXPECT_TRUE(anim->GetBool("Walking"));
}

TEST_F(AnimatorTest, TriggerIsConsumedByOneTransition) {
  UseAttackModel();
  anim->SetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(anim->currentState, "Attack");
  // GetBool also reads a trigger, and tells whether it is still waiting to be used.
  EXPECT_FALSE(anim->GetBool("Attack"));
  // timesSet counts the calls to SetTrigger, so it stays at 1 after the transition has used the
  // trigger up.
  EXPECT_EQ(anim->FindParameter("Attack")->timesSet, 1);
  Frames(30);  // the attack ends and the model is idle again
  EXPECT_EQ(anim->currentState, "Idle");
  Frames(30);
  EXPECT_EQ(anim->currentState, "Idle") << "a consumed trigger must not fire a second attack";
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatCanUseItUnlessReset) {
  UseAttackModel();
  anim->SetTrigger("Attack");
  Frames(1);
  anim->SetTrigger("Attack");  // Attack has no transition that tests it: the trigger stays set
  Frames(10);
  EXPECT_TRUE(anim->GetBool("Attack"));
  // Attack was entered on the first frame, so 10 + 21 makes 31 frames since then: 30 finish the
  // half second and return to Idle, and the one left takes the waiting trigger into Attack again.
  Frames(21);  // back in Idle, the waiting trigger fires at once
  EXPECT_EQ(anim->currentState, "Attack");

  // The second attack used the trigger up, so this time the model stays in Idle when it ends.
  Frames(31);
  ASSERT_EQ(anim->currentState, "Idle");
  anim->SetTrigger("Attack");
  // The reset comes before any frame has looked at the trigger, so the transition never sees it.
  anim->ResetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(anim->currentState, "Idle");
}

struct ConditionCase {
  AnimatorConditionMode mode;
  float threshold;
  float speed;  // value of "Speed" (or "ActionId" for the whole-number modes)
  bool fires;
};
class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, TransitionFollowsTheCondition) {
  ConditionCase c = GetParam();
  // Equals and NotEqual are tested on the Int parameter, the ordering modes on the Float one. The
  // case table keeps a single float column for both, hence the cast to int below.
  bool whole = c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual;
  anim->states = {State("Idle", 1, true), State("Walk", 1, true)};
  anim->transitions = {On("Idle", "Walk", whole ? "ActionId" : "Speed", c.mode, c.threshold)};
  anim->Play("Idle");
  if (whole) anim->SetInteger("ActionId", static_cast<int>(c.speed));
  else anim->SetFloat("Speed", c.speed);
  Frames(1);
  EXPECT_EQ(anim->currentState, c.fires ? "Walk" : "Idle");
}

// Greater and Less are strict: a speed of exactly 0.1 against a threshold of 0.1 fires neither.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorConditionTest,
                         ::testing::Values(ConditionCase{AnimatorConditionMode::Greater, 0.1f, 0.2f, true},
                                           ConditionCase{AnimatorConditionMode::Greater, 0.1f, 0.1f, false},
                                           ConditionCase{AnimatorConditionMode::Less, 0.1f, 0.05f, true},
                                           ConditionCase{AnimatorConditionMode::Less, 0.1f, 0.1f, false},
                                           ConditionCase{AnimatorConditionMode::Equals, 2, 2, true},
                                           ConditionCase{AnimatorConditionMode::Equals, 2, 3, false},
                                           ConditionCase{AnimatorConditionMode::NotEqual, 2, 3, true}));

TEST_F(AnimatorTest, BoolConditionsAndAnyState) {
  anim->states = {State("Idle", 1, true), State("Walk", 1, true), State("Dead", 2)};
  anim->transitions = {On("Idle", "Walk", "Walking", AnimatorConditionMode::If),
                       On("Walk", "Idle", "Walking", AnimatorConditionMode::IfNot),
                       On("Any", "Dead", "Attack", AnimatorConditionMode::If)};
  anim->Play("Idle");
  anim->SetBool("Walking", true);
  Frames(1);
  EXPECT_EQ(anim->currentState, "Walk");
  anim->SetBool("Walking", false);
  Frames(1);
  EXPECT_EQ(anim->currentState, "Idle");
  // Both Idle to Walk and Any to Dead can fire in the coming frame. The Walk transition stands
  // first in the list, so list order alone would pick Walk.
  anim->SetBool("Walking", true);
  anim->SetTrigger("Attack");
  Frames(1);
  EXPECT_EQ(anim->currentState, "Dead") << "Any transitions are checked before the current state's own";
}

TEST_F(AnimatorTest, NormalizedTimeTellsWhenAStateHasEnded) {
  anim->states = {State("Open", 2), State("Loop", 1, true)};
  anim->Play("Open");
  // 60 frames are 1 s of the 2 s state, which gives 0.5.
  Frames(60);
  EXPECT_NEAR(anim->normalizedTime, 0.5f, 1e-4);
  EXPECT_FALSE(anim->CurrentStateEnded());
  Frames(60);
  EXPECT_TRUE(anim->CurrentStateEnded());

  anim->Play("Loop");
  // 150 frames are 2.5 s of a 1 s loop. Normalized time keeps counting whole loops and does not
  // wrap to 0.5.
  Frames(150);
  EXPECT_NEAR(anim->normalizedTime, 2.5f, 1e-3);
  EXPECT_FALSE(anim->CurrentStateEnded()) << "a looping state never ends";
}

TEST_F(AnimatorTest, StatesGivenInCodeStartInTheDefaultState) {
  anim->states = {State("Idle", 1, true), State("Walk", 1, true)};
  // The default is deliberately not the first state in the list, so starting in the first one
  // would fail here.
  anim->defaultState = "Walk";
  EXPECT_EQ(anim->currentState, "");
  Frames(1);
  EXPECT_EQ(anim->currentState, "Walk");
}

TEST_F(AnimatorTest, HoldsWhileDisabledOrPaused) {
  anim->states = {State("Open", 2)};
  anim->Play("Open");
  anim->SetEnabled(false);
  Frames(30);
  EXPECT_FLOAT_EQ(anim->stateTime, 0);
  anim->SetEnabled(true);
  // Frames still run at time scale 0, but they carry no game time.
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_FLOAT_EQ(anim->stateTime, 0);
  Time::SetTimeScale(1);
  // These 30 frames alone must account for the 0.5 s. If either hold had only delayed the time,
  // the 60 held frames would show up here as well.
  Frames(30);
  EXPECT_NEAR(anim->stateTime, 0.5f, 1e-4);
}

TEST_F(AnimatorTest, RebindRestoresSceneValuesAndTheDefaultState) {
  // Reset discards the object made by SetUp, so go and anim must be pointed at new ones before
  // they are used again.
  World::Get().Reset();
  World::Get().BeginBuild();  // as a scene file does: fields are set before Awake
  go = GameObject::Create("Panel");
  anim = go->AddComponent<Animator>();
  anim->parameters = {Param("Show", AnimatorParameterType::Bool)};
  anim->states = {State("Hidden", 1, true), State("Shown", 1, true)};
  anim->transitions = {On("Hidden", "Shown", "Show", AnimatorConditionMode::If)};
  World::Get().EndBuild();
  // Activation enters the starting state without a frame. No default state is named, so the first
  // in the list, Hidden, is taken.
  World::Get().Activate(go);
  EXPECT_EQ(anim->currentState, "Hidden");
  anim->SetBool("Show", true);
  Frames(1);
  ASSERT_EQ(anim->currentState, "Shown");
  // Rebind takes effect at once. Show must go back to false together with the state, or the next
  // frame would lead straight to Shown again.
  anim->Rebind();
  EXPECT_EQ(anim->currentState, "Hidden");
  EXPECT_FALSE(anim->GetBool("Show"));
}

}  // namespace
