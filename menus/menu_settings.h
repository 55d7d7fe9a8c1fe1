#pragma once
// The settings a desktop player expects beside volume and sensitivity, each stored with the
// others as it changes: brightness, inverted vertical look, full screen and the window size,
// captions, the language and the graphics level.
#include <array>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

class MenuPanels;

class MenuSettings : public engine::Component {
  MURK_COMPONENT(MenuSettings, engine::Component)
 public:
  struct WindowSize {
    int width, height;
  };
  static constexpr std::array<WindowSize, 5> kWindowSizes = {
      WindowSize{1280, 720}, WindowSize{1366, 768}, WindowSize{1600, 900}, WindowSize{1920, 1080}, WindowSize{2560, 1440}};
  // The languages in the order of the chooser, each under its own name.
  static constexpr std::array<std::string_view, 12> kLanguages = {
      "English", "Portuguese", "Spanish", "Russian", "Japanese", "Chinese",
      "Thai",    "French",     "Indonesian", "German", "Polish", "Czech"};
  static constexpr std::array<std::string_view, 12> kLanguageNames = {
      "English", "Português", "Español", "Русский", "日本語", "中文",
      "ไทย",     "Français",  "Bahasa Indonesia", "Deutsch", "Polski", "Čeština"};

  MURK_FIELD(engine::Ref<engine::Slider>, brightnessSlider);
  MURK_FIELD(engine::Ref<engine::Toggle>, invertToggle);
  MURK_FIELD(engine::Ref<engine::Toggle>, fullscreenToggle);
  MURK_FIELD(engine::Ref<engine::Toggle>, captionsToggle);
  MURK_FIELD(engine::Ref<engine::Text>, windowSizeText);
  MURK_FIELD(engine::Ref<engine::Text>, languageText);
  MURK_FIELD(engine::Ref<engine::Text>, graphicsText);
  // The graphics panel to open from the settings; without one the entry steps through the levels.
  MURK_FIELD(engine::Ref<engine::GameObject>, graphicsPanel);
  MURK_FIELD(engine::Ref<MenuPanels>, panels);

  // The controls' own values, stored: the brightness slider and the three switches.
  void ApplySettings();
  MURK_OP(ApplySettings)
  void SetBrightness(float value);
  MURK_OP(SetBrightness)
  void SetInvertLook(bool on);
  MURK_OP(SetInvertLook)
  void SetFullscreen(bool on);
  MURK_OP(SetFullscreen)
  void SetCaptions(bool on);
  MURK_OP(SetCaptions)
  void ChangeWindowSize(int step);
  MURK_OP(ChangeWindowSize)
  void ChangeLanguage(int step);
  MURK_OP(ChangeLanguage)
  void ChangeGraphics(int step);
  MURK_OP(ChangeGraphics)
  void OpenGraphics();
  MURK_OP(OpenGraphics)
  void ResetKeys();
  MURK_OP(ResetKeys)

  // At every start, before the first scene: brightness and keys, and with window the stored
  // window mode (a size or full screen given on the command line wins).
  static void ApplyStored(bool window);
  // The stored window size's place in kWindowSizes (the nearest one for a size not in it).
  static size_t StoredWindowSize();
  static size_t CurrentLanguage();

  void Start() override;
  // The graphics level may change in its own panel: its name on the entry follows.
  void Update() override;

 private:
  void Show();
  static void Save();
  int shownQuality_ = -1;
};
