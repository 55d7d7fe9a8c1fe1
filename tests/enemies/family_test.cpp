// The child at home and the child at the end: the happy reaction and its tips, the tries to leave,
// the homecoming's white fade, and the ending's timeline (real seconds), texts and menu return.
#include <gtest/gtest.h>

#include "enemies/family.h"
#include "engine/packages/localization_terms.h"
#include "engine/physics/collider_components.h"
#include "tests/live_ref.h"
#include "tests/play/game_controll_fixture.h"

namespace {

using engine::GameObject;
using murk::testing::Live;

// Adds the HUD pieces and a child to the game controller scene, then calls the trigger, button and
// reaction entry points directly instead of walking the player up to him. SetUp makes the button,
// curtain and title that the tests share; HomeChild or EndChild then builds the child under test
// and fills the remaining pointers, which stay null until then. Time moves only through Seconds
// and Frames, so each timeline is checked just before and just after its steps.
class FamilyTest : public GameControllTest {
 protected:
  void SetUp() override {
    GameControllTest::SetUp();
    engine::LocalizationTerms::Reset();
    // Each term has its own text, so comparing the tip line also tells which term was shown.
    Write("terms/English.json", R"({"Baby1": "Daddy, don't go!", "Baby2": "He laughs", "Baby3": "You came back!",
                                    "Baby4": "The crying stops", "EndText": "The end"})");
    engine::AudioClips::Register("child_giggle", 2.0f);
    // At 40 s the music outlasts the whole ending (10 s alone plus 15 s of text), so its end
    // cannot disturb the timeline.
    engine::AudioClips::Register("end_music", 40.0f);
    button = GameObject::Create("InteractButton")->AddComponent<engine::Button>();
    button->gameObject()->SetActive(false);
    player->interactBT = button;
    panel = GameObject::Create("LevelPanel")->AddComponent<engine::Image>();
    panel->color = {0, 0, 0, 1};
    // The colour keeps alpha 1 while the fade takes the opacity to 0, so tests read opacity to
    // learn what is on screen.
    panel->CrossFadeAlpha(0, 0, true);  // as the level title leaves it
    levelText = GameObject::Create("LevelText")->AddComponent<engine::Text>();
    levelText->fontSize = 200;
    levelText->SetEnabled(false);
    // The curtain and its title belong to the HUD that survives a scene change.
    engine::DontDestroyOnLoad(panel->gameObject());
    engine::DontDestroyOnLoad(levelText->gameObject());
    player->levelPanel = panel;
    player->levelText = levelText;
    // Trigger handlers receive a collider: this one sits on the player object, the crate's on an
    // unrelated one, and the child must tell them apart.
    body = playerObject->AddComponent<engine::BoxCollider>();
    stranger = GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    menuLoads = engine::SceneManager::AddSceneLoaded([this](engine::Scene*) {
      if (engine::SceneManager::ActiveSceneName() == "MENU") ++menuLoaded;
    });
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to go before the fixture does; a later scene
    // load would otherwise call into a dead object.
    engine::SceneManager::RemoveListener(menuLoads);
    engine::LocalizationTerms::Reset();
    GameControllTest::TearDown();
  }

  // The child, his animator and his voice; `T` is baby or baby1.
  template <typename T>
  T* Child() {
    GameObject* child = GameObject::Create("Child");
    auto* box = child->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    auto* animator = child->AddComponent<engine::Animator>();
    engine::AnimatorParameter happy;
    happy.name = "Happy";
    happy.type = engine::AnimatorParameterType::Trigger;
    animator->parameters.push_back(happy);
    voice = child->AddComponent<engine::AudioSource>();
    // Silent at the start, so a playing voice can only come from the reaction.
    voice->playOnAwake = false;
    T* c = child->AddComponent<T>();
    c->happySound = {"child_giggle"};
    c->babyAS = voice;
    c->babyChar = child;
    c->babyanim = animator;
    return c;
  }
  // Player, button and controller are wired by hand here, unlike in EndChild, where baby1 has to
  // find them itself.
  baby* HomeChild() {
    baby* b = Child<baby>();
    b->player = playerObject;
    b->playerInteract = button;
    b->controlGAME = controllerObject;
    // Starts active while the two panels start hidden, so a reaction shows up as a change in each
    // of them.
    blocker = GameObject::Create("ChairAtTheCellarDoor");
    triedLeave = Panel("HouseReacts", false);
    food = Panel("Food", false);
    b->babyCollider = blocker;
    b->triedLeave = triedLeave;
    b->foodKitchen = food;
    return b;
  }
  baby1* EndChild() {
    baby1* b = Child<baby1>();
    music = GameObject::Create("EndMusic");
    auto* source = music->AddComponent<engine::AudioSource>();
    source->clip = {"end_music"};
    source->playOnAwake = false;
    // With the object inactive and playOnAwake off, the ending has to switch the object on and
    // also start the source.
    music->SetActive(false);
    b->endGame = source;
    return b;
  }
  const std::string& TipLine() const { return Live(gc->m_TipText).text; }
  // Counts how often the trigger was set, not whether it is set now, so a repeated reaction is
  // caught. The component must sit on an object made by Child, as the lookups are not checked for
  // null.
  int HappyTimes(engine::Component* c) const {
    return c->GetComponent<engine::Animator>()->FindParameter("Happy")->timesSet;
  }
  void RunEnding(float scale);
  bool ChildSolid(engine::Component* c) const { return c->GetComponent<engine::BoxCollider>()->enabled(); }

  engine::Button* button = nullptr;
  engine::Image* panel = nullptr;
  engine::Text* levelText = nullptr;
  engine::BoxCollider* body = nullptr;
  engine::BoxCollider* stranger = nullptr;
  engine::AudioSource* voice = nullptr;
  GameObject* blocker = nullptr;
  GameObject* triedLeave = nullptr;
  GameObject* food = nullptr;
  GameObject* music = nullptr;
  int menuLoads = 0;
  int menuLoaded = 0;
};

// ---- the home child -------------------------------------------------------------------------

TEST_F(FamilyTest, NearTheHomeChildTheInteractButtonCheersHimUp) {
  baby* b = HomeChild();
  bool oldListenerRan = false;
  // Stands for a listener left on the shared button by something used earlier.
  button->onClick.AddListener([&] { oldListenerRan = true; });
  b->OnTriggerEnter(stranger);
  b->OnTriggerEnter(nullptr);
  EXPECT_EQ(button->onClick.ListenerCount(), 1u) << "only the player takes the button over";
  b->OnTriggerEnter(body);
  // Still 1 and not 2: the child's listener replaces the old one. The count alone cannot show
  // that, so the press below also checks that the old one stays silent.
  EXPECT_EQ(button->onClick.ListenerCount(), 1u);
  EXPECT_FALSE(button->gameObject()->activeSelf()) << "the child does not show the button himself";

  // Shown by the test, so that finding it hidden after the press proves the press hid it.
  button->gameObject()->SetActive(true);
  button->onClick.Invoke();
  EXPECT_FALSE(oldListenerRan);
  EXPECT_EQ(voice->clip.name, "child_giggle");
  EXPECT_FALSE(voice->loop);
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_EQ(HappyTimes(b), 1);
  EXPECT_FALSE(button->gameObject()->activeSelf());
  EXPECT_FALSE(ChildSolid(b)) << "he cannot be used again";
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_EQ(TipLine(), "He laughs");
  EXPECT_TRUE(food->activeSelf());
  EXPECT_FALSE(panel->gameObject()->activeSelf() && panel->opacity > 0) << "no white fade";
}

TEST_F(FamilyTest, TryingToLeaveTheHouseMakesTheChildCryAndTheHouseReact) {
  baby* b = HomeChild();
  b->TriedToLeave();
  EXPECT_EQ(TipLine(), "Daddy, don't go!");
  EXPECT_TRUE(triedLeave->activeSelf());
  b->ReturnEscape();
  EXPECT_EQ(TipLine(), "The crying stops");
  EXPECT_TRUE(triedLeave->activeSelf()) << "what the house did stays done";
}

TEST_F(FamilyTest, AFinishedGameTurnsTheHappyReactionIntoTheHomecomingAndThenTheMenu) {
  baby* b = HomeChild();
  // Has to be set before the reaction, which picks the homecoming over the ordinary laugh by this
  // flag.
  player->finishedGame = true;
  engine::Time::SetTimeScale(0);  // a paused game holds nobody on the white screen
  b->HappyBaby();
  // The second call must change nothing: one Happy trigger here and one menu load at the end.
  b->HappyBaby();
  EXPECT_TRUE(voice->loop);
  EXPECT_EQ(HappyTimes(b), 1);
  EXPECT_EQ(TipLine(), "You came back!");
  EXPECT_FALSE(food->activeSelf());
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_FALSE(ChildSolid(b));
  EXPECT_TRUE(panel->enabled());
  EXPECT_FALSE(levelText->enabled());
  // SetUp made the panel black, so full red and blue show that it turned white at once, before the
  // fade has covered the screen.
  EXPECT_EQ(panel->color.r, 1);
  EXPECT_EQ(panel->color.b, 1);
  Seconds(4);
  // Half covered after 4 s fits an even fade of 8 s; the 0.03 tolerance is about a quarter of a
  // second of it.
  EXPECT_NEAR(panel->opacity, 0.5f, 0.03f);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LoadingScene");
  Seconds(4.2);
  EXPECT_NEAR(panel->opacity, 1, 1e-4f);
  Seconds(0.5);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MENU");
  EXPECT_EQ(menuLoaded, 1);
  // Neither the player nor the controller may be carried over into the menu.
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("GameController"), nullptr);
}

// ---- the child at the end -----------------------------------------------------------------------

TEST_F(FamilyTest, TheEndChildFindsThePlayerAndOffersTheButtonWhileHeIsNear) {
  baby1* b = EndChild();
  EXPECT_EQ(b->player.Get(), playerObject);
  EXPECT_EQ(b->playerInteract.Get(), button);
  EXPECT_EQ(b->controlGAME.Get(), controllerObject);
  b->OnTriggerEnter(stranger);
  EXPECT_FALSE(button->gameObject()->activeSelf());
  // The second round shows that coming back does not stack listeners: the count is 1 again, and
  // one press would still start one reaction.
  for (int i = 0; i < 2; ++i) {
    b->OnTriggerEnter(body);
    EXPECT_TRUE(button->gameObject()->activeSelf()) << i;
    EXPECT_EQ(button->onClick.ListenerCount(), 1u) << i;
    b->OnTriggerExit(stranger);
    EXPECT_TRUE(button->gameObject()->activeSelf()) << i;
    b->OnTriggerExit(body);
    EXPECT_FALSE(button->gameObject()->activeSelf()) << i;
  }
}

// Pressed at the time scale given, and pressed again during the ending.
void FamilyTest::RunEnding(float scale) {
  {
    baby1* b = EndChild();
    // Any value other than 5 would do; it lets the check after the press see that the ending
    // changed it.
    gc->m_TipShowTime = 2;
    b->OnTriggerEnter(body);
    // Set before the press so that the whole ending runs under it. At 0 scaled time stands still,
    // and only waits counted in real time can finish.
    engine::Time::SetTimeScale(scale);
    button->onClick.Invoke();
    EXPECT_FLOAT_EQ(gc->m_TipShowTime, 5) << "the tip shows for 5 seconds whatever it was";
    EXPECT_EQ(TipLine(), "You came back!");
    EXPECT_TRUE(voice->loop);
    EXPECT_FALSE(button->gameObject()->activeSelf());
    EXPECT_TRUE(music->activeSelf());
    auto* tune = music->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(tune->isPlaying());
    Seconds(3);
    b->Interaction();  // pressed again, and used through the interaction message
    b->DaddyComeback();
    EXPECT_EQ(HappyTimes(b), 1);
    // A restart at the second press would put the position back near 0.
    EXPECT_NEAR(tune->time, 3.f, 0.05f) << "the music was not started again";
    // 3 + 6.9 = 9.9 s since the press, just short of the text; the next 0.2 s step passes the 10 s
    // mark.
    Seconds(6.9);
    EXPECT_FALSE(levelText->enabled()) << "the music plays alone for 10 seconds";
    Seconds(0.2);
    EXPECT_TRUE(levelText->enabled());
    EXPECT_EQ(levelText->text, "The end");
    EXPECT_EQ(levelText->fontSize, 30);
    EXPECT_EQ(levelText->color.r, 0);
    EXPECT_EQ(levelText->color.a, 1);
    EXPECT_NEAR(panel->opacity, 1, 1e-4f);
    // 10.1 + 14.8 = 24.9 s since the press, a moment before the text's 15 s are over at 25 s.
    Seconds(14.8);
    EXPECT_TRUE(levelText->enabled()) << "the end text stays 15 seconds";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LoadingScene");
    // The reference turns empty if the text is destroyed with the scene change, so the loop can
    // test it where the raw pointer would dangle.
    engine::Ref<engine::Text> title(levelText);
    // Steps single frames to stop on the one where the title is switched off, since its restored
    // look must be read before the menu takes over. The limit of 30 keeps a title that never goes
    // off from hanging the test.
    for (int i = 0; i < 30 && title && Live(title).enabled(); ++i) Frames(1);
    ASSERT_TRUE(title) << "the title's look comes back before the menu";
    // Back from the ending's 30 to the size set in SetUp, and from black letters to the earlier
    // colour.
    EXPECT_EQ(Live(title).fontSize, 200);
    EXPECT_EQ(Live(title).color.b, 1);
    Seconds(0.5);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MENU");
    // The ending was asked for three times, by the button, Interaction and DaddyComeback, yet the
    // menu loads once.
    EXPECT_EQ(menuLoaded, 1) << "one ending, one menu";
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("GameController"), nullptr);
    engine::Time::SetTimeScale(1);
  }
}

TEST_F(FamilyTest, TheEndingRunsToTheMenuOncePerPress) { RunEnding(1); }
TEST_F(FamilyTest, TheEndingRunsInRealSecondsWhileTheGameIsStopped) { RunEnding(0); }

}  // namespace
