// The small pieces the tutorial flows are wired with: the once-per-install hint panel, the old
// tutorial overlay, the two message pop-ups, the water volume by graphics quality and the tagged
// trigger volume.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider_components.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "tests/engine/scene/content_fixture.h"
#include "tests/live_ref.h"
#include "tutorial/hint_delay_system.h"
#include "tutorial/pop_up_main.h"
#include "tutorial/trigger_event_tag.h"
#include "tutorial/trigger_optimizer.h"
#include "tutorial/tutorial_script.h"

namespace {

using engine::GameObject;
using murk::testing::Live;
using engine::PreferenceStore;

// Each test starts in scene A with a fresh clock; scene B is there to be loaded over it. Helpers
// build objects inactive where a component would otherwise start before its fields are set.
class HintComponentsTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    engine::Time::Reset();
    engine::AudioClips::Register("popup_chime", 1.0f);
    Write("scenes/A.json", R"({"scene": "A", "objects": []})");
    Write("scenes/B.json", R"({"scene": "B", "objects": []})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("A"));
  }
  void TearDown() override {
    engine::AudioClips::Clear();
    engine::Time::Reset();
    ContentFixture::TearDown();
  }
  void Seconds(double s) {
    // Adding 0.5 rounds to the nearest whole frame, so a product just below a whole number does
    // not lose one: 3.9 s makes 195 frames of 0.02 s.
    for (int i = 0; i < static_cast<int>(s * 50 + 0.5); ++i) engine::World::Get().Frame(0.02f);
  }
  static GameObject* Inactive(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go;
  }
  HintDelaySystem* Hint(const char* key, GameObject* panel) {
    // The owner stays inactive while its fields are filled, because OnEnable reads the key and
    // starts the delay at once. The test switches it on when ready.
    GameObject* go = Inactive("HintOwner");
    auto* h = go->AddComponent<HintDelaySystem>();
    h->playerPrefsKey = key;
    h->toHideObject = panel;
    h->delayToHide = 4;
    return h;
  }
};

// ---- the once-per-install hint --------------------------------------------------------------

TEST_F(HintComponentsTest, AHintPanelShowsOnceForItsDelayAndRemembersIt) {
  GameObject* panel = Inactive("Panel");
  HintDelaySystem* h = Hint("HouseHintBag", panel);
  h->gameObject()->SetActive(true);
  EXPECT_TRUE(panel->activeSelf());
  // The key is written when the panel appears, not when it goes, so a hint cut short still counts
  // as shown.
  EXPECT_EQ(PreferenceStore::GetInt("HouseHintBag"), 1);
  // The checks fall at 3.9 and 4.1 s, around the delay of 4.
  Seconds(3.9);
  EXPECT_TRUE(panel->activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(panel->activeSelf());

  // Off and on again runs OnEnable a second time; it finds the key and returns before touching the
  // panel.
  h->gameObject()->SetActive(false);
  h->gameObject()->SetActive(true);
  EXPECT_FALSE(panel->activeSelf()) << "shown once only";
}

TEST_F(HintComponentsTest, SwitchingTheHintOffHidesItsPanelAtOnce) {
  GameObject* panel = Inactive("Panel");
  HintDelaySystem* h = Hint("HouseHintBag", panel);
  h->gameObject()->SetActive(true);
  // One second is well inside the delay of 4, so only OnDisable can have hidden the panel.
  Seconds(1);
  h->gameObject()->SetActive(false);
  EXPECT_FALSE(panel->activeSelf());
  h->gameObject()->SetActive(true);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(HintComponentsTest, AHintWhoseKeyExistsNeverShowsWhateverItsValue) {
  // The stored value is 0 on purpose: a check that read the value instead of looking for the key
  // would show the panel.
  PreferenceStore::SetInt("HouseHintBag", 0);
  GameObject* panel = Inactive("Panel");
  HintDelaySystem* h = Hint("HouseHintBag", panel);
  // The second round makes sure that switching the owner off and on does not bring the panel back
  // either.
  for (int i = 0; i < 2; ++i) {
    h->gameObject()->SetActive(true);
    EXPECT_FALSE(panel->activeSelf());
    h->gameObject()->SetActive(false);
  }
  // Another panel's key is its own.
  GameObject* other = Inactive("Other");
  Hint("HouseHintRun", other)->gameObject()->SetActive(true);
  EXPECT_TRUE(other->activeSelf());
}

// ---- the old tutorial overlay ---------------------------------------------------------------

TEST_F(HintComponentsTest, TheOverlayShowsTheDragHintOnceAndSavesThat) {
  struct Case { bool stored; bool overlayAfter; bool dragShown; };
  // With no key the overlay stays and the drag hint appears; with a key the overlay goes and the
  // drag hint stays hidden.
  for (const Case& c : {Case{false, true, true}, Case{true, false, false}}) {
    PreferenceStore::DeleteAll();
    if (c.stored) PreferenceStore::SetInt("Tutorial", 0);  // presence is what counts
    GameObject* overlay = GameObject::Create("Overlay");
    GameObject* drag = Inactive("Drag");
    auto* t = GameObject::Create("Script")->AddComponent<TutorialScript>();
    t->tutorialGO = overlay;
    t->moveScreenGO = drag;
    Seconds(0.02);
    EXPECT_EQ(overlay->activeSelf(), c.overlayAfter) << c.stored;
    EXPECT_EQ(drag->activeSelf(), c.dragShown) << c.stored;
    // Reload drops values that were set but not saved, which is how a saved key is told from one
    // only set.
    PreferenceStore::Reload();
    EXPECT_TRUE(PreferenceStore::HasKey("Tutorial")) << "saved, not only set";
  }
}

// ---- the pop-ups ------------------------------------------------------------------------------

template <typename P>
P* MakePopUp(const char* name) {
  GameObject* go = GameObject::Create(name);
  // The object is switched on only once its text and panel are wired, so it never runs half set
  // up.
  go->SetActive(false);
  auto* p = go->AddComponent<P>();
  // Its text and panel are its children, as in the pop-up's template: they survive with it.
  auto* text = GameObject::Create(std::string(name) + "Text")->AddComponent<engine::Text>();
  text->transform().SetParent(&go->transform(), false);
  GameObject* shown = GameObject::Create(std::string(name) + "Shown");
  shown->transform().SetParent(&go->transform(), false);
  // The chime sits on the panel itself, so its playback position shows whether the panel was
  // switched off and on again.
  auto* chime = shown->AddComponent<engine::AudioSource>();
  chime->clip = {"popup_chime"};
  p->popUpText = text;
  p->popUp = shown;
  go->SetActive(true);
  return p;
}

TEST_F(HintComponentsTest, EachPopUpKeepsItsFirstInstanceAcrossScenes) {
  PopUpMain* first = MakePopUp<PopUpMain>("PopUp");
  PopUpMain2* firstOfTwo = MakePopUp<PopUpMain2>("PopUp2");
  EXPECT_EQ(PopUpMain::instance.Get(), first);
  // Both classes share a base, but each holds its own static instance. A single shared one would
  // make the second pop-up a duplicate of the first.
  EXPECT_EQ(PopUpMain2::instance.Get(), firstOfTwo) << "one instance of each class";
  // Leaves the second pop-up's panel showing, so the scene change below has something to hide.
  firstOfTwo->SendPopUp("Scratched into the cellar door");

  ASSERT_TRUE(engine::SceneManager::LoadScene("B"));
  Seconds(0.02);
  ASSERT_EQ(PopUpMain::instance.Get(), first) << "it survived the scene change";
  EXPECT_FALSE(Live(firstOfTwo->popUp).activeSelf()) << "a note about the last scene's place is not left over the next one";
  // The copy has its own name so that Find can tell it from the surviving first one.
  MakePopUp<PopUpMain>("PopUpCopy");
  Seconds(0.02);
  EXPECT_EQ(GameObject::Find("PopUpCopy"), nullptr) << "a copy goes at once";
  EXPECT_EQ(PopUpMain::instance.Get(), first);
  // Sending through the static instance after the copy is gone checks that it still leads to the
  // first pop-up, with its text and panel intact.
  Live(PopUpMain::instance).SendPopUp("Scratched into the door");
  EXPECT_EQ(Live(first->popUpText).text, "Scratched into the door");
  EXPECT_TRUE(Live(first->popUp).activeSelf());
}

TEST_F(HintComponentsTest, APopUpRestartsItsAppearanceWhenAlreadyShowing) {
  PopUpMain* p = MakePopUp<PopUpMain>("PopUp");
  p->SendPopUp("One");
  auto* chime = Live(p->popUp).GetComponent<engine::AudioSource>();
  // Lets the chime run on, so that the second message has a position to set back. The tolerance of
  // 0.03 allows for a frame of 0.02 s more or less.
  Seconds(0.5);
  EXPECT_NEAR(chime->time, 0.5f, 0.03f);
  p->SendPopUp("Two");
  EXPECT_TRUE(Live(p->popUp).activeSelf());
  // No frame has run since the second message, so the restart must have happened inside SendPopUp.
  EXPECT_NEAR(chime->time, 0, 1e-4f);
  EXPECT_EQ(Live(p->popUpText).text, "Two");
}

// ---- water by graphics quality ---------------------------------------------------------------

TEST_F(HintComponentsTest, TheWaterVolumeShowsItsEffectsByQuality) {
  struct Case { const char* quality; bool high; };
  // The match is exact, so "HIGH" counts as not high, and so does having no stored quality
  // (nullptr).
  for (const Case& c : {Case{"High", true}, Case{"Medium", false}, Case{"Low", false}, Case{"HIGH", false},
                        Case{nullptr, false}}) {
    PreferenceStore::DeleteAll();
    if (c.quality) PreferenceStore::SetString("GraphicsQuality", c.quality);
    GameObject* near = Inactive("Near");
    GameObject* nearEffect = Inactive("NearEffect");
    // This one starts active and the two near objects start inactive, so at lower quality the
    // volume has to switch it off, and entering has to switch the near water on.
    GameObject* everywhere = GameObject::Create("Everywhere");
    auto* t = GameObject::Create("Volume")->AddComponent<triggerOptimizer>();
    t->waterD = near;
    t->waterEffectD = nearEffect;
    t->waterEffect = everywhere;
    Seconds(0.02);
    std::string label = c.quality ? c.quality : "(none)";
    EXPECT_EQ(everywhere->activeSelf(), c.high) << label;
    auto* crate = GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();  // any collider
    // Entering shows the near water at every quality but its effect only at High; leaving hides
    // both whatever the quality.
    t->OnTriggerEnter(crate);
    EXPECT_TRUE(near->activeSelf()) << label;
    EXPECT_EQ(nearEffect->activeSelf(), c.high) << label;
    t->OnTriggerExit(crate);
    EXPECT_FALSE(near->activeSelf()) << label;
    EXPECT_FALSE(nearEffect->activeSelf()) << label;
  }
}

// ---- the tagged trigger --------------------------------------------------------------------------

TEST_F(HintComponentsTest, ATaggedVolumeRaisesItsEventsForThatTagOnly) {
  auto* v = GameObject::Create("Volume")->AddComponent<Trigger_Event_Tag>();
  v->otherTagName = "Player";
  int enter = 0, stay = 0, exit = 0;
  v->onTriggerEnter.AddListener([&] { ++enter; });
  v->onTriggerStay.AddListener([&] { ++stay; });
  v->onTriggerExit.AddListener([&] { ++exit; });
  struct Case { const char* tag; bool raises; };
  // The tag is compared with its case: "player" does not match "Player".
  for (const Case& c : {Case{"Player", true}, Case{"player", false}, Case{"Enemy", false}, Case{"Untagged", false}}) {
    enter = stay = exit = 0;
    GameObject* who = GameObject::Create("Who");
    who->tag = c.tag;
    auto* body = who->AddComponent<engine::BoxCollider>();
    v->OnTriggerEnter(body);
    // Stay is raised on each call, not once per visit, hence two calls and the factor of 2 below:
    // a matching tag gives 1, 2 and 1, another gives zeros.
    v->OnTriggerStay(body);
    v->OnTriggerStay(body);
    v->OnTriggerExit(body);
    int n = c.raises ? 1 : 0;
    EXPECT_EQ(enter, n) << c.tag;
    EXPECT_EQ(stay, 2 * n) << c.tag;
    EXPECT_EQ(exit, n) << c.tag;
  }
  // The last round used a tag that does not match, so enter is still 0 here and a null collider
  // must leave it so.
  v->OnTriggerEnter(nullptr);
  EXPECT_EQ(enter, 0);
}

}  // namespace
