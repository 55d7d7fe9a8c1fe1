/*
 * Calls OnTriggerEnter directly with a chosen collider and reads the outcome off the controller's
 * tip line, its tip time and the volume's own collider. SetUp writes two small text tables and
 * gives the player an interact button. Volume then builds one tip volume per code, and stepping
 * time lets the controller's timer run out. The sound member belongs to the volume built last, so
 * a test that builds several must check it before building the next.
 */
#include "tutorial/feedback_system.h"

#include "engine/packages/localization_terms.h"
#include "engine/ui/button.h"
#include "localization/localization_controller.h"
#include "tests/play/game_controll_fixture.h"
#include "tests/live_ref.h"

using murk::testing::Live;

namespace {

// Tip volumes against the game controller's tip line, with a small term table.
class FeedbackSystemTest : public GameControllTest {
 protected:
  void SetUp() override {
    GameControllTest::SetUp();
    engine::LocalizationTerms::Reset();
    Write("terms/English.json", R"({"Hole": "Mind the hole", "Rope": "Climb the rope", "Level0Entry": "Welcome",
                                    "Level1Entry": "The offices"})");
    LocalizationController::Reset();
    Write("Localizations/English.json", R"({"GamePlayScene": {"Connect": "Go online for videos",
                                                              "Baby": {"Wife": "Her voice"}}})");
    // Three seconds is the time a tip gets when its row sets none, distinct from the 7 and 6 that
    // other rows set.
    gc->m_TipShowTime = 3;
    button = engine::GameObject::Create("InteractButton")->AddComponent<engine::Button>();
    // Off from the start, so that a test can see a volume switch it on.
    button->gameObject()->SetActive(false);
    player->interactBT = button;
    body = playerObject->AddComponent<engine::BoxCollider>();
    stranger = engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    Frames(1);
  }
  void TearDown() override {
    engine::LocalizationTerms::Reset();
    LocalizationController::Reset();
    GameControllTest::TearDown();
  }

  // The sound starts inactive because entering the volume is what should switch it on.
  FeedbackSystem* Volume(const char* code, bool interactive) {
    engine::GameObject* go = engine::GameObject::Create(std::string("Tip ") + code);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    sound = engine::GameObject::Create(std::string("Sound ") + code);
    sound->SetActive(false);
    auto* f = go->AddComponent<FeedbackSystem>();
    f->feedbackCode = code;
    f->canInteract = interactive;
    f->feedbackCollider = box;
    f->audioFeedback = sound;
    return f;
  }
  const std::string& TipLine() const { return Live(gc->m_TipText).text; }

  engine::Button* button = nullptr;
  engine::BoxCollider* body = nullptr;
  engine::BoxCollider* stranger = nullptr;
  engine::GameObject* sound = nullptr;
};

TEST_F(FeedbackSystemTest, FindsTheControllerAndThePlayerByTag) {
  // No collider enters and no frame runs after this, so Awake alone has to fill both references.
  FeedbackSystem* f = Volume("Hole", false);
  EXPECT_EQ(f->controlGAME.Get(), controllerObject);
  EXPECT_EQ(f->player.Get(), playerObject);
}

TEST_F(FeedbackSystemTest, OnlyThePlayerSetsATipOff) {
  // This code would change everything checked below: it has a text, sets the time to 6 and
  // switches its collider off. A wrongly accepted collider therefore cannot go unnoticed.
  FeedbackSystem* f = Volume("Level 0 Entry", false);
  f->OnTriggerEnter(stranger);
  f->OnTriggerEnter(nullptr);
  EXPECT_EQ(TipLine(), "");
  EXPECT_FLOAT_EQ(gc->m_TipShowTime, 3);
  EXPECT_TRUE(Live(f->feedbackCollider).enabled());
  EXPECT_FALSE(sound->activeSelf());
}

TEST_F(FeedbackSystemTest, ShowTimesAndOneShotsFollowTheTable) {
  struct Case { const char* code; const char* text; float time; bool oneShot; };
  for (const Case& c : {Case{"Hole", "Mind the hole", 7, false}, Case{"Rope", "Climb the rope", 3, false},
                        Case{"Level 0 Entry", "Welcome", 6, true}, Case{"Level 1", "The offices", 3, true},
                        Case{"WIFI", "Go online for videos", 3, false}, Case{"Wife", "Her voice", 3, false}}) {
    // A row's time stays on the controller after its tip. Without this reset the Rope round would
    // read the 7 left by Hole instead of 3.
    gc->m_TipShowTime = 3;
    FeedbackSystem* f = Volume(c.code, false);
    f->OnTriggerEnter(body);
    EXPECT_EQ(TipLine(), c.text) << c.code;
    EXPECT_FLOAT_EQ(gc->m_TipShowTime, c.time) << c.code;
    // A one-shot tip switches off its own collider; the others leave it on.
    EXPECT_EQ(Live(f->feedbackCollider).enabled(), !c.oneShot) << c.code;
    EXPECT_TRUE(sound->activeSelf()) << c.code;
  }
}

TEST_F(FeedbackSystemTest, AOneShotTipShowsForItsTimeAndNeverAgain) {
  FeedbackSystem* f = Volume("Level 0 Entry", false);
  f->OnTriggerEnter(body);
  // The two steps end at 5.9 and 6.1 s, on either side of this tip's 6 seconds.
  Seconds(5.9);
  EXPECT_EQ(TipLine(), "Welcome");
  Seconds(0.2);
  EXPECT_EQ(TipLine(), "");
  EXPECT_FALSE(Live(f->feedbackCollider).enabled());
}

TEST_F(FeedbackSystemTest, ARopeTipAfterAHoleTipKeepsTheHolesTime) {
  // Hole sets the controller's time to 7 and Rope leaves it alone. Rope's tip, shown one second
  // later, starts its own count: it is still up after 6.9 s and gone after 7.1 s.
  Volume("Hole", false)->OnTriggerEnter(body);
  Seconds(1);
  Volume("Rope", false)->OnTriggerEnter(body);
  Seconds(6.9);
  EXPECT_EQ(TipLine(), "Climb the rope");
  Seconds(0.2);
  EXPECT_EQ(TipLine(), "");
}

TEST_F(FeedbackSystemTest, AnInteractiveTipWaitsForTheInteractButton) {
  bool oldListenerRan = false;
  // Stands for whatever the button did before. Entering the volume has to replace it, which leaves
  // exactly one listener.
  button->onClick.AddListener([&] { oldListenerRan = true; });
  FeedbackSystem* f = Volume("Hole", true);
  f->OnTriggerEnter(body);
  EXPECT_EQ(TipLine(), "");
  EXPECT_TRUE(button->gameObject()->activeSelf());
  EXPECT_EQ(button->onClick.ListenerCount(), 1u);
  EXPECT_FALSE(sound->activeSelf());
  button->onClick.Invoke();
  EXPECT_FALSE(oldListenerRan);
  EXPECT_EQ(TipLine(), "Mind the hole");
  EXPECT_FALSE(button->gameObject()->activeSelf());
  // Shown as often as he asks: the volume stays armed.
  EXPECT_TRUE(Live(f->feedbackCollider).enabled());
  // A second entry offers the button again, although the first press hid it.
  f->OnTriggerEnter(body);
  EXPECT_TRUE(button->gameObject()->activeSelf());
}

TEST_F(FeedbackSystemTest, TipsWithoutATextShowNothing) {
  // A tip that finds no text must stop before it writes tipToShow, so this marker has to survive
  // each round.
  gc->tipToShow = "before";
  Write("Localizations/English.json", R"({"GamePlayScene": {}})");
  // The Wife and WIFI codes have rows but their texts are now gone from the file, while Treasure
  // has no row at all. Both ways must end the same.
  for (const char* code : {"Wife", "WIFI", "Treasure", ""}) {
    Volume(code, false)->OnTriggerEnter(body);
    EXPECT_EQ(TipLine(), "") << code;
    EXPECT_EQ(gc->tipToShow, "before") << code;
  }
  EXPECT_TRUE(engine::Log::Contains("no text at GamePlayScene/Baby/Wife"));
}

}  // namespace
