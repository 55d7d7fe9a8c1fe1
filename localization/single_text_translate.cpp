/*
 * Shows the entry of the component's own translations list that matches the stored language, or
 * the English one when none matches.
 */
#include "localization/single_text_translate.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"

MURK_DEFINE_TYPE(LanguageTranslation)
MURK_REGISTER(SingleTextTranslate)

void SingleTextTranslate::Awake() { textMeshPro = GetComponent<engine::Text>(); }

void SingleTextTranslate::CheckAndUpdateText() {
  // The default applies to this read only; nothing is stored here.
  UpdateText(engine::PreferenceStore::GetString("Language", "English"));
}

void SingleTextTranslate::UpdateText(std::string language) {
  const LanguageTranslation* chosen = nullptr;
  for (const LanguageTranslation& t : translations)
    if (t.language == language) {
      chosen = &t;
      break;
    }
  if (!chosen)
    for (const LanguageTranslation& t : translations)
      if (t.language == "English") {
        chosen = &t;
        break;
      }
  // With neither language listed, the widget keeps the text it has.
  if (!chosen) return;
  if (engine::Text* text = textMeshPro.Require("textMeshPro")) text->text = chosen->translation;
}
