/*
 * Checks how a stored graphics choice reaches the renderer, the post-processing effects and single
 * scene objects. The newer classes share the text key GraphicsQuality: QualityMenu and
 * QualityController fill it from the device memory when it is absent and apply its level, and
 * HighOnly goes by it too. The older GraphicQualityController keeps a separate key,
 * QualitySettings, with its texts in capitals. The level, the frame-rate target and the device
 * data are global, so tests set the stored key and the device first, create the component, and
 * then mostly run a frame to let it begin.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/application.h"
#include "engine/render/post_process_volume.h"
#include "engine/render/quality_settings.h"
#include "engine/store/preference_store.h"
#include "engine/ui/toggle.h"
#include "menus/graphic_quality_controller.h"
#include "menus/quality_controller.h"
#include "menus/quality_menu.h"
#include "menus/scene_variants.h"
#include "tests/engine/scene/content_fixture.h"

using engine::GameObject;
using engine::Json;
using engine::PreferenceStore;
using engine::QualitySettings;

namespace {

// Adds helpers for the chooser and keeps the global render settings from carrying over between
// tests.
class QualityTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // Resetting before a test as well as after it means the values expected below do not depend on
    // what ran earlier in the same process.
    ResetSettings();
  }
  void TearDown() override {
    ResetSettings();
    ContentFixture::TearDown();
  }
  // The quality levels also set the frame-rate target, which the application keeps.
  static void ResetSettings() {
    QualitySettings::Reset();
    // The value -1 is what the tests read as "no quality was applied", since Low, Medium and High
    // set 30, 60 and 120.
    engine::Application::targetFrameRate = -1;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(1 / 60.f);
  }
  // The outline starts disabled, so a frame that is on later was switched on by the chooser.
  static engine::Button* ButtonWithOutline(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<engine::Outline>()->SetEnabled(false);
    return go->AddComponent<engine::Button>();
  }
  // The chooser with its three framed buttons; one frame has run (its begin).
  static QualityMenu* Menu() {
    // The buttons are handed over while the object is off. The outlines are not: the chooser has
    // to find them on the buttons itself as it begins.
    GameObject* go = GameObject::Create("QualityMenu");
    go->SetActive(false);
    auto* m = go->AddComponent<QualityMenu>();
    m->lowQualityButton = ButtonWithOutline("Low");
    m->mediumQualityButton = ButtonWithOutline("Medium");
    m->highQualityButton = ButtonWithOutline("High");
    go->SetActive(true);
    Frames(1);
    return m;
  }
  // Joins the names of all framed buttons, so one comparison also proves the others are unframed:
  // two frames at once would give "LowHigh", and none gives an empty text.
  static std::string Framed(const QualityMenu& m) {
    std::string on;
    if (m.lowButtonOutline.Get()->enabled()) on += "Low";
    if (m.mediumButtonOutline.Get()->enabled()) on += "Medium";
    if (m.highButtonOutline.Get()->enabled()) on += "High";
    return on;
  }
};

// A device memory and a stored text on one side; the text, level and frame-rate target they should
// lead to on the other.
struct FirstStartCase {
  int memoryMB;
  const char* stored;  // null: nothing stored yet
  const char* chosen;
  int level;
  int frameRate;
};

class QualityMenuFirstStart : public QualityTest, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(QualityMenuFirstStart, ChoosesByMemoryUnlessAChoiceIsStored) {
  const FirstStartCase& c = GetParam();
  // The memory must be set before the menu is built, because the choice is made during its first
  // frame.
  engine::SystemInfo::systemMemorySize = c.memoryMB;
  if (c.stored) PreferenceStore::SetString("GraphicsQuality", c.stored);
  QualityMenu* m = Menu();
  EXPECT_EQ(m->totalMemory, c.memoryMB);
  // The choice made from the memory is also stored, so the next start finds it as if the player
  // had picked it.
  EXPECT_EQ(PreferenceStore::GetString("GraphicsQuality"), c.chosen);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
  EXPECT_EQ(engine::Application::targetFrameRate, c.frameRate);
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);
  EXPECT_EQ(Framed(*m), c.chosen);
  EXPECT_TRUE(engine::Log::Contains("Total memory: " + std::to_string(c.memoryMB) + " MB"));
}

// The border lies at 2040 MB: 2039 still gives Low and 2040 gives Medium. The last two rows hold a
// choice the memory would not lead to, High on 2000 MB, and show that the stored text wins.
INSTANTIATE_TEST_SUITE_P(Memory, QualityMenuFirstStart,
                         ::testing::Values(FirstStartCase{2000, nullptr, "Low", 0, 30},
                                           FirstStartCase{2039, nullptr, "Low", 0, 30},
                                           FirstStartCase{2040, nullptr, "Medium", 1, 60},
                                           FirstStartCase{3000, nullptr, "Medium", 1, 60},
                                           FirstStartCase{2000, "High", "High", 2, 120},
                                           FirstStartCase{8000, "Low", "Low", 0, 30}));

// A text that is none of the three must not be overwritten with a choice made from the memory, and
// no button is framed for it.
TEST_F(QualityTest, AnUnknownStoredTextSetsLevelZeroAndIsKept) {
  PreferenceStore::SetString("GraphicsQuality", "Ultra");
  QualityMenu* m = Menu();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(PreferenceStore::GetString("GraphicsQuality"), "Ultra");
  EXPECT_EQ(engine::Application::targetFrameRate, -1) << "only the level changes";
  // Applying a known quality sets this to 0, so the 1 shows that it kept the value it had after
  // the reset.
  EXPECT_EQ(QualitySettings::vSyncCount(), 1);
  EXPECT_EQ(Framed(*m), "");
}

TEST_F(QualityTest, ButtonsChooseApplyFrameAndStoreOnDisk) {
  QualityMenu* m = Menu();
  // Click goes through the button's own handler, so the test also covers that the chooser
  // connected itself to its buttons.
  m->highQualityButton.Get()->Click();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(engine::Application::targetFrameRate, 120);
  EXPECT_EQ(Framed(*m), "High");
  // Going from High to Low checks that the earlier frame is taken away when a new one is set.
  m->lowQualityButton.Get()->Click();
  EXPECT_EQ(Framed(*m), "Low");
  EXPECT_EQ(engine::Application::targetFrameRate, 30);
  PreferenceStore::Reload();  // what the next start reads
  EXPECT_EQ(PreferenceStore::GetString("GraphicsQuality"), "Low");
}

// ---- post-processing ---------------------------------------------------------------------------

GameObject* VolumeObject(const char* name = "Look") {
  // The volume is built in code with its effects present in the profile; the tests change single
  // ones before the controller looks at them.
  GameObject* go = GameObject::Create(name);
  go->AddComponent<engine::PostProcessVolume>();
  return go;
}

// Writes one character per effect in a fixed order, its letter when active and a dash when not.
// "LCVT----" therefore means the first four are on and bloom, panini projection, chromatic
// aberration and film grain are off.
std::string ActiveEffects(engine::PostProcessVolume& v) {
  std::string s;
  // The parameter is generic because the effects need not share a type; having an active flag is
  // enough.
  auto add = [&](const auto& effect, const char* letter) { s += effect.active ? letter : "-"; };
  add(v.lensDistortion, "L");
  add(v.colorAdjustments, "C");
  add(v.vignette, "V");
  add(v.tonemapping, "T");
  add(v.bloom, "B");
  add(v.paniniProjection, "P");
  add(v.chromaticAberration, "A");
  add(v.filmGrain, "G");
  return s;
}

// The effects text uses the notation of ActiveEffects.
struct EffectsCase {
  const char* stored;  // null: nothing stored
  const char* effects;
};

class QualityEffects : public QualityTest, public ::testing::WithParamInterface<EffectsCase> {};

TEST_P(QualityEffects, SwitchedByTheStoredChoice) {
  // Enough memory for Medium, which matters only in the row with nothing stored.
  engine::SystemInfo::systemMemorySize = 4096;
  if (GetParam().stored) PreferenceStore::SetString("GraphicsQuality", GetParam().stored);
  auto* v = VolumeObject()->GetComponent<engine::PostProcessVolume>();
  // With one effect off and the others on, the rows show the controller switching in both
  // directions: L has to come on in each of them, and at Low six others have to go off.
  v->lensDistortion.active = false;  // the rest start on
  GameObject::Create("QualityController")->AddComponent<QualityController>();
  Frames(1);
  EXPECT_EQ(ActiveEffects(*v), GetParam().effects);
  EXPECT_TRUE(v->enabled());
}

// An unknown text such as "Ultra" gets the same effects as Medium. This differs from the chooser,
// which sets level 0 for it.
INSTANTIATE_TEST_SUITE_P(Choices, QualityEffects,
                         ::testing::Values(EffectsCase{"Low", "LC------"}, EffectsCase{"Medium", "LCVT----"},
                                           EffectsCase{"High", "LCVTBPAG"}, EffectsCase{"Ultra", "LCVT----"},
                                           EffectsCase{nullptr, "LCVT----"}));

// High would switch bloom on, but this profile has none. The controller keeps a null pointer for
// it, must skip it, and still has to handle the effects that are there.
TEST_F(QualityTest, EffectsMissingFromTheProfileAreLeftAlone) {
  PreferenceStore::SetString("GraphicsQuality", "High");
  auto* v = VolumeObject()->GetComponent<engine::PostProcessVolume>();
  v->bloom.present = false;
  v->bloom.active = false;
  auto* c = GameObject::Create("QualityController")->AddComponent<QualityController>();
  Frames(1);
  EXPECT_EQ(c->bloom, nullptr);
  // The controller points into the volume's own effect instead of holding a copy, so its switching
  // acts on the volume directly.
  EXPECT_EQ(c->filmGrain, &v->filmGrain);
  EXPECT_FALSE(v->bloom.active);
  EXPECT_TRUE(v->filmGrain.active);
}

TEST_F(QualityTest, ASceneWithoutVolumeOnlyLogs) {
  // The component must stay usable after failing to find a volume: its reference is empty and a
  // later choice has to cope with that.
  auto* c = GameObject::Create("QualityController")->AddComponent<QualityController>();
  Frames(1);
  EXPECT_FALSE(c->volume);
  EXPECT_TRUE(engine::Log::Contains("No post-processing volume found"));
  c->QualityHigh();  // nothing to switch, nothing to reach
}

// The controller of the splash survives; each level's copy gives way to it, and the effects of
// every newly loaded level follow the choice.
TEST_F(QualityTest, OneControllerForTheRunReappliesAtEveryLoad) {
  // The same entry goes into both scenes, so loading the level would bring a second controller if
  // nothing held it back.
  Json controller = {{"name", "QualityController"}, {"tag", "QualityController"}, {"onlyIfAbsent", "QualityController"},
                     {"components", Json::array({{{"type", "QualityController"}}})}};
  Write("scenes/Splash.json", Json{{"scene", "Splash"}, {"objects", Json::array({controller})}}.dump());
  Json level = {{"scene", "Level"},
                {"objects", Json::array({controller, {{"name", "Look"}, {"components", Json::array({{{"type", "PostProcessVolume"}}})}}})}};
  Write("scenes/Level.json", level.dump());
  PreferenceStore::SetString("GraphicsQuality", "High");
  ASSERT_TRUE(engine::SceneManager::LoadScene("Splash"));
  Frames(1);
  // The instance is remembered here so that the loop can prove it is this very object that
  // survives, not a replacement of equal kind.
  QualityController* original = QualityController::instance.Get();
  ASSERT_NE(original, nullptr);
  // The choice changes between two loads of the same level. Each load brings a new volume whose
  // bloom starts on, so Low shows that the effects were applied again to the new one.
  for (const char* choice : {"High", "Low"}) {
    PreferenceStore::SetString("GraphicsQuality", choice);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Level"));
    Frames(2);
    EXPECT_EQ(engine::FindObjectsOfType<QualityController>().size(), 1u);
    EXPECT_EQ(QualityController::instance.Get(), original);
    auto* v = engine::FindObjectOfType<engine::PostProcessVolume>();
    ASSERT_NE(v, nullptr);
    // The volume of the previous load is gone with its scene, so the controller has to look up the
    // new one each time.
    EXPECT_EQ(original->volume.Get(), v);
    EXPECT_EQ(v->bloom.active, std::string(choice) == "High") << choice;
  }
}

TEST_F(QualityTest, TheFirstControllerPutsTheStoredChoiceOnTheRenderer) {
  engine::SystemInfo::systemMemorySize = 2000;
  // No frame is run before the checks: the controller stores and applies the choice as soon as the
  // component is added.
  GameObject::Create("QualityController")->AddComponent<QualityController>();
  EXPECT_EQ(PreferenceStore::GetString("GraphicsQuality"), "Low") << "a first start stores the device's choice";
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(engine::Application::targetFrameRate, 30);
  // Without the world reset the first controller would still be there and the next would not be
  // the first. The settings are reset as well, so level 2 and 120 can come only from the second
  // controller.
  engine::World::Get().Reset();
  ResetSettings();
  PreferenceStore::SetString("GraphicsQuality", "High");
  GameObject::Create("QualityController")->AddComponent<QualityController>();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(engine::Application::targetFrameRate, 120);
}

TEST_F(QualityTest, TheCallerReappliesOrSaysWhatIsMissing) {
  // With no controller in the world the caller has nobody to ask and must report that instead of
  // failing.
  GameObject::Create("Caller")->AddComponent<QualityControllerCaller>();
  Frames(1);
  EXPECT_TRUE(engine::Log::Contains("QualityController not found in the scene."));
  auto* c = GameObject::Create("QualityController")->AddComponent<QualityController>();
  Frames(1);
  // The volume is created after the controller has begun, so the controller has no reference to it
  // yet. The second caller must make it search again, not just switch what it already knows.
  auto* v = VolumeObject()->GetComponent<engine::PostProcessVolume>();
  PreferenceStore::SetString("GraphicsQuality", "High");
  GameObject::Create("Caller")->AddComponent<QualityControllerCaller>();
  Frames(1);
  EXPECT_EQ(c->volume.Get(), v);
  EXPECT_TRUE(v->filmGrain.active);
}

// ---- objects by quality and by device ----------------------------------------------------------

struct HighOnlyCase {
  // Null means nothing is stored.
  const char* stored;
  // The state the object has before the switch begins, which decides the result whenever the
  // quality is not High.
  bool activeInScene;
  bool shown;
};

class HighOnlyTest : public QualityTest, public ::testing::WithParamInterface<HighOnlyCase> {};

// The switch only ever turns its object on. At any other quality in these cases it leaves the
// state alone, so an object that is active in the scene stays visible at Low.
TEST_P(HighOnlyTest, ShowsItsObjectOnlyAtHigh) {
  if (GetParam().stored) PreferenceStore::SetString("GraphicsQuality", GetParam().stored);
  GameObject* heavy = GameObject::Create("Heavy");
  heavy->SetActive(GetParam().activeInScene);
  // Despite its name, the field holds the object that is shown at High.
  GameObject::Create("Switch")->AddComponent<HighOnly>()->deactivateObj = heavy;
  Frames(1);
  EXPECT_EQ(heavy->activeSelf(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Choices, HighOnlyTest,
                         ::testing::Values(HighOnlyCase{"High", false, true}, HighOnlyCase{"Medium", false, false},
                                           HighOnlyCase{"Low", false, false}, HighOnlyCase{nullptr, false, false},
                                           HighOnlyCase{"Low", true, true}));

// With a touch screen the androidGO object is kept and the iosGO one switched off; without one it
// is the other way round. The test therefore puts the desktop variant into iosGO.
TEST_F(QualityTest, PlatformVariantsFollowTheTouchScreen) {
  for (bool touch : {true, false}) {
    engine::SystemInfo::touchScreen = touch;
    GameObject* phone = GameObject::Create("Phone");
    GameObject* desktop = GameObject::Create("Desktop");
    auto* a = GameObject::Create("Variants")->AddComponent<PlatformSpecificActivator>();
    a->androidGO = phone;
    a->iosGO = desktop;
    Frames(1);
    EXPECT_EQ(phone->activeSelf(), touch);
    EXPECT_EQ(desktop->activeSelf(), !touch);
    // Clears this pass's objects, so the activator of the first pass cannot act in the second.
    engine::World::Get().Reset();
  }
}

// ---- the older chooser --------------------------------------------------------------------------

class OlderChooserTest : public QualityTest {
 protected:
  // Builds the older chooser with its three toggles assigned before it is activated, then runs one
  // frame for its begin.
  GraphicQualityController* Chooser() {
    GameObject* go = GameObject::Create("Chooser");
    go->SetActive(false);
    auto* c = go->AddComponent<GraphicQualityController>();
    for (auto* t : {&c->toggle_QualityLow, &c->toggle_QualityMedium, &c->toggle_QualityHigh}) {
      *t = GameObject::Create("Toggle")->AddComponent<engine::Toggle>();
      // All toggles start on, which makes each one the chooser switches off visible. The flag is
      // set directly, while the tests use SetIsOn to cause a change the chooser reacts to.
      t->Get()->isOn = true;
    }
    go->SetActive(true);
    Frames(1);
    return c;
  }
  // Gives the three toggles as one text, for example "-M-" when only Medium is on.
  static std::string On(GraphicQualityController& c) {
    return std::string(c.toggle_QualityLow.Get()->isOn ? "L" : "-") + (c.toggle_QualityMedium.Get()->isOn ? "M" : "-") +
           (c.toggle_QualityHigh.Get()->isOn ? "H" : "-");
  }
};

// Beginning only displays the stored level. The frame-rate target stays at -1, and the level is
// applied later, when a toggle changes.
TEST_F(OlderChooserTest, ShowsItsOwnKeyWithoutApplyingIt) {
  struct Case {
    const char* stored;
    const char* on;
  };
  // The absent case must come first: the reset at the end of a pass clears the world but not the
  // stored key. With an unknown text no toggle is touched, so all three remain on as they were
  // built.
  for (Case c : {Case{nullptr, "--H"}, Case{"LOW", "L--"}, Case{"MEDIUM", "-M-"}, Case{"odd", "LMH"}}) {
    if (c.stored) PreferenceStore::SetString("QualitySettings", c.stored);
    GraphicQualityController* g = Chooser();
    EXPECT_EQ(On(*g), c.on) << (c.stored ? c.stored : "absent");
    // An absent key is filled with "HIGH", whereas a stored text is kept as it is, even "odd".
    EXPECT_EQ(PreferenceStore::GetString("QualitySettings"), c.stored ? c.stored : "HIGH");
    EXPECT_EQ(engine::Application::targetFrameRate, -1);
    engine::World::Get().Reset();
  }
}

TEST_F(OlderChooserTest, AnyChangeOfAToggleStoresAndAppliesItsLevel) {
  GraphicQualityController* g = Chooser();
  // The chooser began at HIGH and switched Low off, so turning it on is a real change.
  g->toggle_QualityLow.Get()->SetIsOn(true);
  EXPECT_EQ(PreferenceStore::GetString("QualitySettings"), "LOW");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(engine::Application::targetFrameRate, 30);
  g->toggle_QualityMedium.Get()->SetIsOn(true);  // turning on counts
  EXPECT_EQ(PreferenceStore::GetString("QualitySettings"), "MEDIUM");
  EXPECT_EQ(engine::Application::targetFrameRate, 60);
  // Medium is still on at this point, yet the stored level becomes LOW: the toggle that changed
  // decides, whatever its new state.
  g->toggle_QualityLow.Get()->SetIsOn(false);  // and so does turning off
  EXPECT_EQ(PreferenceStore::GetString("QualitySettings"), "LOW");
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);
  // The fallback "none" can come back only if the key is absent, so the older chooser neither
  // wrote it nor filled in a default.
  EXPECT_EQ(PreferenceStore::GetString("GraphicsQuality", "none"), "none") << "the newer key is not touched";
}

}  // namespace
