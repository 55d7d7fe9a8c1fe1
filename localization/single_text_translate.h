#pragma once
// A text widget that carries its own translations, one record per language.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"

struct LanguageTranslation {
  MURK_RECORD(LanguageTranslation)
  MURK_FIELD(std::string, language);
  MURK_FIELD(std::string, translation);
};

class SingleTextTranslate : public engine::Component {
  MURK_COMPONENT(SingleTextTranslate, engine::Component)
 public:
  MURK_FIELD(std::vector<LanguageTranslation>, translations);
  MURK_FIELD(engine::Ref<engine::Text>, textMeshPro);

  // The stored language's text.
  void CheckAndUpdateText();
  MURK_OP(CheckAndUpdateText)
  // The record of the language, else the English one, else the text stays.
  void UpdateText(std::string language);
  MURK_OP(UpdateText)

  void Awake() override;
  void Start() override { CheckAndUpdateText(); }
};
