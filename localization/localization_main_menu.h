/*
 * Declares the component that holds the menu's text widgets and fills them from the game's text
 * tables. ApplyTexts handles the direct references at Start; MenuResetLocalization runs it again
 * and then refreshes the widgets that carry their own translations.
 */
#pragma once
// The menu's texts, each widget from its entry of the text table; re-applied after a change of
// language.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"
#include "localization/single_text_translate.h"

class LocalizationMainMenu : public engine::Component {
  MURK_COMPONENT(LocalizationMainMenu, engine::Component)
 public:
  using TextRef = engine::Ref<engine::Text>;
  MURK_FIELD(TextRef, playGame);
  MURK_FIELD(TextRef, options);
  MURK_FIELD(TextRef, PlayText);
  MURK_FIELD(TextRef, languages);
  MURK_FIELD(TextRef, graphicsQuality);
  MURK_FIELD(TextRef, continueButton);
  // A list, so that one entry can label several widgets; every element gets the same "Back" text,
  // as those of shop get "Shop".
  MURK_FIELD(std::vector<TextRef>, back);
  MURK_FIELD(std::vector<TextRef>, shop);
  MURK_FIELD(TextRef, almond);
  MURK_FIELD(TextRef, battery);
  MURK_FIELD(TextRef, radar);
  MURK_FIELD(TextRef, almondText);
  MURK_FIELD(TextRef, batteryText);
  MURK_FIELD(TextRef, radarText);
  MURK_FIELD(TextRef, speed);
  // Shows the same "Battery" entry as the battery field; radarStat and radar share "Radar"
  // likewise.
  MURK_FIELD(TextRef, batteryStat);
  MURK_FIELD(TextRef, stamina);
  MURK_FIELD(TextRef, stealth);
  MURK_FIELD(TextRef, bag);
  MURK_FIELD(TextRef, radarStat);
  MURK_FIELD(TextRef, batteryStatText);
  MURK_FIELD(TextRef, radarStatText);
  MURK_FIELD(TextRef, stealthText);
  MURK_FIELD(TextRef, staminaText);
  MURK_FIELD(TextRef, bagText);
  MURK_FIELD(TextRef, speedText);
  MURK_FIELD(TextRef, itemTitle);
  MURK_FIELD(TextRef, itemBody);
  MURK_FIELD(TextRef, statTitle);
  MURK_FIELD(TextRef, statBody);
  MURK_FIELD(TextRef, exclusive);
  MURK_FIELD(TextRef, watch);
  // Start does not touch these; only MenuResetLocalization refreshes them from here.
  MURK_FIELD(std::vector<engine::Ref<SingleTextTranslate>>, singleTextTranslates);

  void MenuResetLocalization();
  MURK_OP(MenuResetLocalization)

  void Start() override { ApplyTexts(); }

 private:
  void ApplyTexts();
};
