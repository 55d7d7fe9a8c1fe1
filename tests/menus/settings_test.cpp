// The menu's panels and settings: fades, selection for the keys and a pad, Cancel; the stored
// settings and the keys a player moves; the review prompt; the offer wall's panel.
#include <gtest/gtest.h>

#include "engine/render/display_settings.h"
#include "engine/device/offer_wall.h"
#include "engine/input/input.h"
#include "engine/input/input_bindings.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "menus/key_bind_button.h"
#include "menus/menu_controller.h"
#include "menus/menu_panels.h"
#include "menus/menu_settings.h"
#include "menus/offer_wall_panel.h"
#include "services/ads_system_varrel.h"
#include "tests/live_ref.h"
#include "tests/engine/scene/content_fixture.h"

using engine::GameObject;
using engine::Input;
using engine::PreferenceStore;
using murk::testing::Live;

namespace {

// Gives the tests a world with an event system and a MenuPanels whose home panel is already wired,
// so opening and closing a panel always has somewhere to return to.
class MenuPanelsTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    GameObject::Create("Events")->AddComponent<engine::EventSystem>();
    panels = GameObject::Create("Panels")->AddComponent<MenuPanels>();
    home = Panel("Home");
    panels->homePanel = home;
  }
  void TearDown() override {
    // Key bindings and the display request are reached through static calls and belong to no
    // object in the world, so they are put back here; a rebound key would otherwise carry over
    // into the next test.
    engine::ResetKeyBindings();
    engine::DisplaySettings::Reset();
    ContentFixture::TearDown();
  }
  // A panel with a backdrop and one button.
  static GameObject* Panel(const char* name) {
    // Tests depend on both names made here: Panel("Shop") yields a button called "ShopButton",
    // which is what the selection checks compare. The Image on the panel itself is the one
    // Backdrop reads the fade from.
    GameObject* panel = GameObject::Create(name);
    panel->AddComponent<engine::Image>();
    GameObject* button = GameObject::Create(std::string(name) + "Button");
    button->transform().SetParent(&panel->transform(), false);
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    return panel;
  }
  static engine::Image* Backdrop(GameObject* panel) { return panel->GetComponent<engine::Image>(); }
  // Simulated time, stepped in frames of 1/60 s and rounded up to whole frames: 0.04 s runs 3 of
  // them. No real waiting is involved.
  static void Seconds(float s) {
    for (float t = 0; t < s; t += 1 / 60.f) engine::World::Get().Frame(1 / 60.f);
  }
  static GameObject* Selected() { return engine::EventSystem::current()->selected(); }
  MenuPanels* panels = nullptr;
  GameObject* home = nullptr;
};

TEST_F(MenuPanelsTest, APanelFadesInOverTheStartWindowAndCancelBringsItBack) {
  GameObject* shop = Panel("Shop");
  // The shop starts hidden, so the active flag checked after Open can only have been set by Open.
  shop->SetActive(false);
  Seconds(0.1f);
  panels->Open(shop);
  EXPECT_TRUE(shop->activeSelf());
  // This sample has to land inside the fade, and the one 0.3 s later has to land after it. A fade
  // shorter than 0.1 s or longer than 0.4 s would break the checks.
  Seconds(0.1f);
  float midway = Backdrop(shop)->DrawColor().a;
  EXPECT_GT(midway, 0.f);
  EXPECT_LT(midway, 1.f) << "it fades, not snaps";
  EXPECT_EQ(Selected()->name, "ShopButton") << "the keys and a pad start on its first control";
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(Backdrop(shop)->DrawColor().a, 1.f);
  EXPECT_FALSE(home->activeSelf());
  // The wait after Cancel covers the shop fading out and home coming back, hence the full alpha
  // expected of home.
  Input::PressButton("Cancel");
  Seconds(0.4f);
  EXPECT_FALSE(shop->activeSelf());
  EXPECT_TRUE(home->activeSelf());
  EXPECT_FLOAT_EQ(Backdrop(home)->DrawColor().a, 1.f);
  EXPECT_EQ(Selected()->name, "HomeButton");
  // The start window is not counted: with home showing, the count is 0.
  EXPECT_EQ(panels->OpenCount(), 0u);
}

// Panels behave as a stack. The panel underneath is hidden but keeps its place, so closing the
// front one reveals it, and CloseAll goes straight back to home.
TEST_F(MenuPanelsTest, PanelsOpenedFromPanelsCloseOneByOne) {
  GameObject* settings = Panel("Settings");
  GameObject* graphics = Panel("Graphics");
  panels->Open(settings);
  panels->Open(graphics);
  panels->Open(graphics);  // twice: still one
  EXPECT_EQ(panels->OpenCount(), 2u);
  Seconds(0.4f);
  EXPECT_FALSE(settings->activeSelf());
  // Close takes off the front panel alone: graphics goes, settings comes back, and home stays
  // hidden until CloseAll.
  panels->Close();
  Seconds(0.4f);
  EXPECT_TRUE(settings->activeSelf());
  EXPECT_FALSE(graphics->activeSelf());
  panels->CloseAll();
  Seconds(0.4f);
  EXPECT_TRUE(home->activeSelf());
  EXPECT_FALSE(settings->activeSelf());
}

TEST_F(MenuPanelsTest, AKeyRowTakesTheNextKeyAndSwapsWithTheActionThatHadIt) {
  GameObject* settings = Panel("Settings");
  // A panel has to be open here so that the Escape pressed later has something it could wrongly
  // close.
  panels->Open(settings);
  auto* run = GameObject::Create("RunKey")->AddComponent<KeyBindButton>();
  run->action = "Run";
  run->keyText = GameObject::Create("RunKeyText")->AddComponent<engine::Text>();
  Seconds(0.1f);
  EXPECT_EQ(Live(run->keyText).text, "LeftShift");
  // Listening starts without changing the binding; the row shows dots until a key arrives.
  run->Listen();
  Seconds(0.05f);
  EXPECT_EQ(Live(run->keyText).text, "...");
  Input::PressKey("F");  // the flashlight's key
  Seconds(0.05f);
  EXPECT_EQ(Live(run->keyText).text, "F");
  // The two actions trade keys, so neither is left without one: Run had LeftShift and takes F, and
  // Flashlight, which had F, gets LeftShift. Both changes are stored, under "Key " plus the
  // action's name.
  EXPECT_EQ(engine::PrimaryKey("Run"), "F");
  EXPECT_EQ(engine::PrimaryKey("Flashlight"), "LeftShift");
  EXPECT_EQ(PreferenceStore::GetString("Key Run"), "F");
  EXPECT_EQ(PreferenceStore::GetString("Key Flashlight"), "LeftShift");
  // SetKey holds the key down until it is set to false, which lets the buttons be read after
  // several frames. The held F must now drive Run and no longer Flashlight.
  Input::SetKey("F", true);
  Seconds(0.05f);
  EXPECT_TRUE(Input::GetButton("Run"));
  EXPECT_FALSE(Input::GetButton("Flashlight"));
  Input::SetKey("F", false);

  run->Listen();
  Seconds(0.05f);
  Input::PressKey("Escape");  // gives up the listening, and leaves the panel open
  // Long enough for a panel to finish closing, so an Escape that also acted as Cancel would show
  // up in the Front check.
  Seconds(0.4f);
  EXPECT_FALSE(run->listening);
  EXPECT_EQ(engine::PrimaryKey("Run"), "F");
  EXPECT_EQ(panels->Front(), settings);

  // At the next start the stored keys come back; damaged ones are left at their defaults.
  engine::ResetKeyBindings();
  // The reset above changed the live bindings but not the stored ones, so F can still return for
  // Run. The two entries written here are damaged in different ways: one is no key at all, the
  // other is a real key that may not be bound.
  PreferenceStore::SetString("Key Crouch", "NoSuchKey");
  PreferenceStore::SetString("Key Interact", "Escape");
  MenuSettings::ApplyStored(false);
  EXPECT_EQ(engine::PrimaryKey("Run"), "F");
  EXPECT_EQ(engine::PrimaryKey("Crouch"), "C");
  EXPECT_EQ(engine::PrimaryKey("Interact"), "E");
  // ResetAll clears both sides: the live binding returns to its default and the stored entry is
  // removed, so the next ApplyStored cannot bring F back.
  KeyBindButton::ResetAll();
  EXPECT_EQ(engine::PrimaryKey("Run"), "LeftShift");
  EXPECT_FALSE(PreferenceStore::HasKey("Key Run"));
}

// "Vertical+" names the positive side of the Vertical axis. Rebinding it to Z replaces W, while
// UpArrow goes on working as a second key for the same side.
TEST_F(MenuPanelsTest, WalkingKeysMoveOneSideOfTheirAxisAndTheArrowsStay) {
  ASSERT_TRUE(KeyBindButton::Bind("Vertical+", "Z"));
  // Bind reports a refusal by returning false, here for the reserved Escape key and for an attempt
  // to rebind Jump.
  EXPECT_FALSE(KeyBindButton::Bind("Vertical+", "Escape"));
  EXPECT_FALSE(KeyBindButton::Bind("Jump", "J"));
  Input::SetKey("Z", true);
  Seconds(0.05f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
  // Each key is released before the next is tried; otherwise the axis could read 1 because of the
  // earlier key, and the final 0 for W would not be reached.
  Input::SetKey("Z", false);
  Input::SetKey("UpArrow", true);
  Seconds(0.05f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
  Input::SetKey("UpArrow", false);
  Input::SetKey("W", true);
  Seconds(0.05f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
}

TEST_F(MenuPanelsTest, TheSettingsAreStoredWithTheOthers) {
  auto* s = GameObject::Create("Settings")->AddComponent<MenuSettings>();
  s->windowSizeText = GameObject::Create("Size")->AddComponent<engine::Text>();
  s->languageText = GameObject::Create("Language")->AddComponent<engine::Text>();
  // Lets the settings component start before its setters are called.
  Seconds(0.05f);
  s->SetCaptions(true);
  s->SetInvertLook(true);
  // Brightness is clamped before it is stored: 9 becomes the upper limit, 1.5.
  s->SetBrightness(9);
  s->ChangeWindowSize(1);
  s->ChangeLanguage(-1);  // from English back round to the last one
  // Rereading the store first makes the checks below look at what was really saved by the setters.
  PreferenceStore::Reload();
  EXPECT_EQ(PreferenceStore::GetInt("Captions"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("InvertLook"), 1);
  EXPECT_FLOAT_EQ(PreferenceStore::GetFloat("Brightness"), 1.5f) << "kept in its range";
  EXPECT_EQ(PreferenceStore::GetInt("WindowWidth"), 1366);
  // The language is stored under its English name, while the label shows the language's own name
  // for itself.
  EXPECT_EQ(PreferenceStore::GetString("Language"), "Czech");
  EXPECT_EQ(Live(s->windowSizeText).text, "1366 x 768");
  EXPECT_EQ(Live(s->languageText).text, "Čeština");
  // The size change leaves a request for the window to pick up. It is taken here, before
  // SetFullscreen, so that the next one taken reflects the fullscreen change.
  auto request = engine::DisplaySettings::TakeRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->width, 1366);
  EXPECT_FALSE(request->fullscreen);
  s->SetFullscreen(true);
  EXPECT_TRUE(engine::DisplaySettings::TakeRequest()->fullscreen);
  s->SetCaptions(false);
  EXPECT_EQ(PreferenceStore::GetInt("Captions"), 0);
}

TEST_F(MenuPanelsTest, TheReviewPromptComesFromTheSecondMenuStart) {
  for (int start = 1; start <= 2; ++start) {
    // Each pass stands for one launch of the game. The world is emptied but the preference store
    // is not, which is how SessionCount reaches 2 on the second pass. The fixture's panels and
    // home are not used after this.
    engine::World::Get().Reset();
    // This flag is static, so resetting the world does not clear it; a real launch would begin
    // with it false.
    MenuController::ratingAsked_ = false;  // a new run
    GameObject* go = GameObject::Create("Menu");
    // The menu object stays inactive until ratingOBJ is assigned and hidden, so the controller
    // begins with its reference in place. Activating it is what starts the session being counted.
    go->SetActive(false);
    auto* m = go->AddComponent<MenuController>();
    m->ratingOBJ = GameObject::Create("Rate");
    Live(m->ratingOBJ).SetActive(false);
    go->SetActive(true);
    Seconds(0.05f);
    EXPECT_EQ(PreferenceStore::GetInt("SessionCount"), start);
    // Expected hidden at start 1 and shown at start 2.
    EXPECT_EQ(Live(m->ratingOBJ).activeSelf(), start == 2) << "start " << start;
  }
}

TEST_F(MenuPanelsTest, TheOfferWallOpensInAPanelThatCreditsGoldAndCloses) {
  auto* ads = GameObject::Create("Ads")->AddComponent<ADS_System_Varrel>();
  // The ads system gets a few frames to start before the offer panel looks for its offers.
  Seconds(0.05f);
  GameObject* wallPanel = Panel("OfferWall");
  wallPanel->SetActive(false);
  auto* offers = GameObject::Create("Offers")->AddComponent<OfferWallPanel>();
  offers->panel = wallPanel;
  offers->panels = panels;
  offers->offerList = GameObject::Create("List");
  offers->statusText = GameObject::Create("Status")->AddComponent<engine::Text>();
  // A known balance to add to: 10 stored plus an offer of 40 must give 50.
  engine::CloudSaveStore::Set("Gold", 10);
  offers->Open();
  Seconds(0.4f);
  EXPECT_EQ(panels->Front(), wallPanel);
  EXPECT_TRUE(Live(offers->offerList).activeSelf());
  offers->CompleteOffer(40);
  EXPECT_EQ(engine::CloudSaveStore::Get("Gold"), 50);
  EXPECT_EQ(Live(offers->statusText).text, "+40 gold");
  offers->Close();
  Seconds(0.4f);
  EXPECT_FALSE(wallPanel->activeSelf());
  EXPECT_TRUE(home->activeSelf());

  // With no offers available, Open hides the list and leaves a message in its place. Both are
  // checked without running a frame, so Open has to set them itself.
  ads->Offers()->available = false;
  Seconds(0.05f);
  offers->Open();
  EXPECT_FALSE(Live(offers->offerList).activeSelf());
  EXPECT_FALSE(Live(offers->statusText).text.empty());
}

}  // namespace
