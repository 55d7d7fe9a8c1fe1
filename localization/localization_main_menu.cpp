/*
 * Writes the menu's labels from the text table, once at Start and again when MenuResetLocalization
 * is called. Fill is the single path from an entry to a widget. Nothing here watches the language,
 * so whoever changes it has to call MenuResetLocalization afterwards for the labels to follow.
 */
#include "localization/localization_main_menu.h"

#include "engine/scene/reflection_codecs.h"
#include "localization/localization_controller.h"

MURK_REGISTER(LocalizationMainMenu)

namespace {

// A widget the scene leaves empty is not the menu's concern: not every menu has every entry.
void Fill(const engine::Ref<engine::Text>& widget, const char* section, const char* key) {
  // A missing entry gives an empty string, so the widget goes blank and does not keep its scene
  // text.
  if (engine::Text* t = widget.Get()) t->text = LocalizationController::Text(section, key);
}

}  // namespace

void LocalizationMainMenu::ApplyTexts() {
  constexpr const char* kMenu = "MainMenuScene";
  constexpr const char* kShop = "InAppPurchase";
  Fill(playGame, kMenu, "PlayGameButton");
  Fill(options, kMenu, "OptionButton");
  Fill(languages, kMenu, "Language");
  Fill(graphicsQuality, kMenu, "Quality");
  Fill(continueButton, kMenu, "Continue");
  Fill(PlayText, kMenu, "PlayText");
  for (const TextRef& b : back) Fill(b, kMenu, "Back");
  Fill(almond, kShop, "Almond");
  Fill(battery, kShop, "Battery");
  Fill(radar, kShop, "Radar");
  Fill(almondText, kShop, "AlmondText");
  Fill(batteryText, kShop, "BatteriesText");
  Fill(radarText, kShop, "RadarText");
  Fill(speed, kShop, "Speed");
  // The item and its stat share this entry, but their descriptions differ: "BatteriesText" above,
  // "BatteryText" below.
  Fill(batteryStat, kShop, "Battery");
  Fill(stamina, kShop, "Stamina");
  Fill(stealth, kShop, "Stealth");
  Fill(bag, kShop, "BagSize");
  Fill(radarStat, kShop, "Radar");
  Fill(batteryStatText, kShop, "BatteryText");
  Fill(radarStatText, kShop, "RadarText");
  Fill(stealthText, kShop, "StealthText");
  Fill(staminaText, kShop, "StaminaText");
  Fill(bagText, kShop, "BagText");
  Fill(speedText, kShop, "SpeedText");
  Fill(itemTitle, kShop, "ItemTitle");
  Fill(itemBody, kShop, "ItemBody");
  Fill(statTitle, kShop, "StatTitle");
  Fill(statBody, kShop, "StatBody");
  for (const TextRef& s : shop) Fill(s, kShop, "Shop");
  Fill(exclusive, "Tutorial", "Exclusive");
  Fill(watch, "Tutorial", "Watch");
}

void LocalizationMainMenu::MenuResetLocalization() {
  ApplyTexts();
  // These widgets carry their own translations and read the stored "Language" themselves, so the
  // new language must be stored before this call.
  for (const engine::Ref<SingleTextTranslate>& s : singleTextTranslates)
    if (SingleTextTranslate* t = s.Get()) t->CheckAndUpdateText();
}
