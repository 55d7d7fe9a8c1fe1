/*
 * Moves the player's settings between the preference store, the on-screen controls and the
 * services that act on them. Start fills the controls without firing their callbacks, and from
 * then on a control's change goes through a setter that stores the value. The choosers for window
 * size, language and graphics keep no index: each works out its present place from the store or
 * the service, steps it with Cycle, applies the result and calls Show to rewrite the labels.
 * ApplyStored needs no instance, so it can run without this screen.
 */
#include "menus/menu_settings.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/render/display_settings.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/store/preference_store.h"
#include "localization/localization_controller.h"
#include "localization/localization_text.h"
#include "menus/key_bind_button.h"
#include "menus/menu_panels.h"

MURK_REGISTER(MenuSettings)

using engine::DisplaySettings;
using engine::PreferenceStore;

namespace {
// Steps an index through count places, wrapping at both ends.
size_t Cycle(size_t index, int step, size_t count) {
  // Signed arithmetic, since an unsigned index of 0 stepped back would become a huge number. count
  // must not be 0.
  long n = static_cast<long>(count);
  long i = (static_cast<long>(index) + (step > 0 ? 1 : step < 0 ? -1 : 0)) % n;
  // The remainder of a negative number is negative in C++: index 0 stepped back among 5 gives -1,
  // and adding 5 makes it 4. Forward from 4 gives 5 % 5, which is 0.
  return static_cast<size_t>(i < 0 ? i + n : i);
}
}  // namespace

void MenuSettings::Save() { PreferenceStore::Save(); }

// Matches by width alone. A stored 1400 is 120 away from 1280, 34 from 1366 and 200 from 1600, so
// place 1 wins; on a tie the earlier entry stays.
size_t MenuSettings::StoredWindowSize() {
  int w = PreferenceStore::GetInt("WindowWidth", kWindowSizes[0].width);
  size_t best = 0;
  for (size_t i = 1; i < kWindowSizes.size(); ++i)
    if (std::abs(kWindowSizes[i].width - w) < std::abs(kWindowSizes[best].width - w)) best = i;
  return best;
}

size_t MenuSettings::CurrentLanguage() {
  std::string current = LocalizationController::Language();
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i] == current) return i;
  // A language missing from the list counts as the first, so stepping on from it leads to the
  // second.
  return 0;
}

void MenuSettings::ApplyStored(bool window) {
  DisplaySettings::SetBrightness(PreferenceStore::GetFloat("Brightness", 1));
  KeyBindButton::ApplyStored();
  // With neither key stored the window is left as it is. With just one of them, the other takes
  // its default: the first size, or windowed.
  if (!window || (!PreferenceStore::HasKey("WindowWidth") && !PreferenceStore::HasKey("Fullscreen"))) return;
  WindowSize size = kWindowSizes[StoredWindowSize()];
  DisplaySettings::RequestWindow({size.width, size.height, PreferenceStore::GetInt("Fullscreen", 0) == 1});
}

void MenuSettings::Start() {
  if (engine::Slider* s = brightnessSlider.Get()) {
    s->SetMinValue(DisplaySettings::kMinBrightness);
    s->SetMaxValue(DisplaySettings::kMaxBrightness);
    s->SetValueWithoutNotify(PreferenceStore::GetFloat("Brightness", 1));
  }
  if (engine::Toggle* t = invertToggle.Get()) t->SetIsOnWithoutNotify(PreferenceStore::GetInt("InvertLook", 0) == 1);
  // Read from the display and not from the store, because the command line may have overridden the
  // stored mode.
  if (engine::Toggle* t = fullscreenToggle.Get()) t->SetIsOnWithoutNotify(DisplaySettings::Current().fullscreen);
  if (engine::Toggle* t = captionsToggle.Get()) t->SetIsOnWithoutNotify(PreferenceStore::GetInt("Captions", 0) == 1);
  Show();
}

void MenuSettings::Update() {
  if (engine::QualitySettings::GetQualityLevel() != shownQuality_) Show();
}

void MenuSettings::Show() {
  WindowSize size = kWindowSizes[StoredWindowSize()];
  if (engine::Text* t = windowSizeText.Get()) t->SetText(std::to_string(size.width) + " x " + std::to_string(size.height));
  if (engine::Text* t = languageText.Get()) t->SetText(std::string(kLanguageNames[CurrentLanguage()]));
  if (engine::Text* t = graphicsText.Get()) {
    const auto& names = engine::QualitySettings::names();
    shownQuality_ = engine::QualitySettings::GetQualityLevel();
    // An out-of-range level shows the nearest name, while shownQuality_ keeps the real level, so
    // the comparison in Update settles. There must be at least one name.
    int level = std::clamp(shownQuality_, 0, static_cast<int>(names.size()) - 1);
    t->SetText(names[static_cast<size_t>(level)]);
  }
}

void MenuSettings::ApplySettings() {
  // Compared with the brightness in force, so an untouched slider writes nothing.
  if (engine::Slider* s = brightnessSlider.Get(); s && s->value != DisplaySettings::brightness()) SetBrightness(s->value);
  if (engine::Toggle* t = invertToggle.Get()) SetInvertLook(t->isOn);
  if (engine::Toggle* t = captionsToggle.Get()) SetCaptions(t->isOn);
  // Only a real change of the switch touches the window.
  if (engine::Toggle* t = fullscreenToggle.Get(); t && t->isOn != DisplaySettings::Current().fullscreen)
    SetFullscreen(t->isOn);
}

void MenuSettings::SetBrightness(float value) {
  DisplaySettings::SetBrightness(value);
  // Stores the value read back from the display settings, not the argument, so the store agrees
  // with what is in force.
  PreferenceStore::SetFloat("Brightness", DisplaySettings::brightness());
  Save();
}

void MenuSettings::SetInvertLook(bool on) {
  PreferenceStore::SetInt("InvertLook", on ? 1 : 0);
  Save();
}

void MenuSettings::SetCaptions(bool on) {
  PreferenceStore::SetInt("Captions", on ? 1 : 0);
  Save();
}

void MenuSettings::SetFullscreen(bool on) {
  PreferenceStore::SetInt("Fullscreen", on ? 1 : 0);
  Save();
  WindowSize size = kWindowSizes[StoredWindowSize()];
  DisplaySettings::RequestWindow({size.width, size.height, on});
}

void MenuSettings::ChangeWindowSize(int step) {
  WindowSize size = kWindowSizes[Cycle(StoredWindowSize(), step, kWindowSizes.size())];
  PreferenceStore::SetInt("WindowWidth", size.width);
  PreferenceStore::SetInt("WindowHeight", size.height);
  Save();
  // A new size leaves full screen: the player wants to see it.
  PreferenceStore::SetInt("Fullscreen", 0);
  // Changed silently, so that no handler of the switch asks for the window a second time.
  if (engine::Toggle* t = fullscreenToggle.Get()) t->SetIsOnWithoutNotify(false);
  DisplaySettings::RequestWindow({size.width, size.height, false});
  Show();
}

void MenuSettings::ChangeLanguage(int step) {
  LocalizationController::SetLanguage(kLanguages[Cycle(CurrentLanguage(), step, kLanguages.size())]);
  Save();
  // The screen's texts were read when they were made: read them again in the new language.
  for (auto* text : engine::FindObjectsOfType<Localization_Text_2Values>(true)) text->Awake();
  for (auto* text : engine::FindObjectsOfType<Localization_Text_3Values>(true)) text->Awake();
  Show();
}

void MenuSettings::ChangeGraphics(int step) {
  const auto& names = engine::QualitySettings::names();
  // A negative level counts as 0 before the cast, which would otherwise turn it into a huge index.
  size_t level = Cycle(static_cast<size_t>(std::max(0, engine::QualitySettings::GetQualityLevel())), step, names.size());
  engine::QualitySettings::SetQualityLevel(static_cast<int>(level));
  // Stored by name, because the readers of this key look the choice up by its text.
  PreferenceStore::SetString("GraphicsQuality", names[level]);
  Save();
  Show();
}

void MenuSettings::OpenGraphics() {
  // Both the panel and its MenuPanels are needed to open it; lacking either, the entry steps one
  // level up and wraps from the last to the first.
  MenuPanels* p = panels.Get();
  if (engine::GameObject* panel = graphicsPanel.Get(); panel && p) p->Open(panel);
  else ChangeGraphics(1);
}

void MenuSettings::ResetKeys() { KeyBindButton::ResetAll(); }
