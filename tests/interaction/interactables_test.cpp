/*
 * Checks the receiving side of an interaction: cooldowns, single use, ids and how many components
 * answer a message. Events are wired in scene JSON to one Recorder on Counter, so a test uses an
 * object and then reads Count to see how often its event fired. Uses arrive through
 * SendInteraction, which tells every receiver on an object, or by a direct call on the component.
 * Time moves only by the whole 0.02 s frames a test runs.
 */
#include <gtest/gtest.h>

#include "core/interaction_message.h"
#include "engine/base/log.h"
#include "interaction/interact_events.h"
#include "interaction/interactable_object.h"
#include "tests/interaction/interaction_fixture.h"

namespace murk::testing {
namespace {

// Each receiver raises an event that adds 1 to the counter's Recorder.
Json CountingEvent() { return Json::array({{{"target", "Counter"}, {"call", "Recorder.Add"}, {"arg", 1}}}); }

class ReceiverTest : public InteractionFixture {
 protected:
  void SetUp() override {
    InteractionFixture::SetUp();
    Load(Json::array({
        {{"name", "Counter"}, {"components", Json::array({{{"type", "Recorder"}, {"label", "counter"}}})}},
        Usable("Switch", 0, 3, Json::array({{{"type", "InteractableObject"}, {"interactCooldown", 0.5}, {"onInteract", CountingEvent()}}})),
        Usable("Other", 2, 3, Json::array({{{"type", "InteractableObject"}}})),
        Usable("Caller", 4, 3, Json::array({{{"type", "InteractCallEvent"}, {"interactEvent", CountingEvent()}}})),
        Usable("Lever", 6, 3, Json::array({{{"type", "InteractObject"}, {"Interact_Event", CountingEvent()}}})),
        Usable("Receivers", 8, 3, Json::array({{{"type", "Recorder"}, {"label", "a"}}, {{"type", "Recorder"}, {"label", "b"}}})),
        Usable("Plain", 10, 3, Json::array()),
    }));
    Frames(1);
  }
  static int Count() { return Object("Counter")->GetComponent<testing_components::Recorder>()->count; }
  static InteractableObject* Switch() { return Object("Switch")->GetComponent<InteractableObject>(); }
};

TEST_F(ReceiverTest, MessageUsesAnInteractableOncePerCooldown) {
  engine::Log::ClearCapture();
  EXPECT_EQ(SendInteraction(Object("Switch")), 1);
  EXPECT_EQ(Count(), 1);
  EXPECT_FALSE(Switch()->canInteract);
  Seconds(0.3f);
  SendInteraction(Object("Switch"));
  EXPECT_EQ(Count(), 1) << "used again inside its cooldown";
  // 15 frames have passed and 11 more make 26, or 0.52 s, just past the 0.5 s cooldown. That is
  // counted from the first use: had the refused one restarted it, only 0.22 s would have gone.
  Seconds(0.22f);
  EXPECT_TRUE(Switch()->canInteract);
  SendInteraction(Object("Switch"));
  EXPECT_EQ(Count(), 2);
  int said = 0;
  for (const auto& e : engine::Log::Captured()) said += e.text == "Called tryinteract";
  EXPECT_EQ(said, 2);
}

TEST_F(ReceiverTest, CooldownEndsWhenTheObjectComesBack) {
  SendInteraction(Object("Switch"));
  ASSERT_FALSE(Switch()->canInteract);
  Object("Switch")->SetActive(false);  // ends its cooldown sequence midway
  Seconds(1);
  Object("Switch")->SetActive(true);
  // No frame runs in between: coming back must itself clear the cooldown, since the sequence that
  // would have done so was stopped.
  EXPECT_TRUE(Switch()->canInteract);
  SendInteraction(Object("Switch"));
  EXPECT_EQ(Count(), 2);
}

TEST_F(ReceiverTest, IdsAreDrawnAtBeginInRange) {
  int a = Switch()->ID, b = Object("Other")->GetComponent<InteractableObject>()->ID;
  for (int id : {a, b}) {
    EXPECT_GE(id, 0);
    EXPECT_LT(id, InteractableObject::kMaxId);
  }
  // The fixture seeds the random generator with 11, so the two draws are the same on every run and
  // this can't fail by chance.
  EXPECT_NE(a, b);
}

TEST_F(ReceiverTest, CallEventFiresOnEveryCall) {
  auto* caller = Object("Caller")->GetComponent<InteractCallEvent>();
  for (int i = 0; i < 3; ++i) caller->InteractCall();
  EXPECT_EQ(Count(), 3);
}

struct UseCase {
  const char* name;
  bool useOneTime;
  int events;  // after three uses
};

class InteractObjectTest : public ReceiverTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(InteractObjectTest, SingleUseFiresOnce) {
  auto* lever = Object("Lever")->GetComponent<InteractObject>();
  lever->m_useOneTime = GetParam().useOneTime;
  for (int i = 0; i < 3; ++i) lever->Interact();
  EXPECT_EQ(Count(), GetParam().events);
  // m_used is set only for a single-use lever; a reusable one keeps it false through all three
  // uses.
  EXPECT_EQ(lever->m_used, GetParam().useOneTime);
}

INSTANTIATE_TEST_SUITE_P(Uses, InteractObjectTest,
                         ::testing::Values(UseCase{"SingleUse", true, 1}, UseCase{"Reusable", false, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ReceiverTest, MessageReachesEveryReceiverAndPassesOverObjectsWithNone) {
  // The return value counts the components that heard the message, two Recorders here; the
  // BoxCollider beside them does not count.
  EXPECT_EQ(SendInteraction(Object("Receivers")), 2);
  EXPECT_EQ(Heard("a"), 1);
  EXPECT_EQ(Heard("b"), 1);
  engine::Log::ClearCapture();
  EXPECT_EQ(SendInteraction(Object("Plain")), 0);  // only a collider: nobody answers
  EXPECT_EQ(SendInteraction(nullptr), 0);
  for (const auto& e : engine::Log::Captured()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

}  // namespace
}  // namespace murk::testing
