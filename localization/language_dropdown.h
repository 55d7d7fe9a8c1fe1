#pragma once
// The localization package's language list as a drop-down: choosing an option makes it the
// package's current language (the terms of tips and item texts follow it).
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/dropdown.h"

class LanguageDropdown : public engine::Component {
  MURK_COMPONENT(LanguageDropdown, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Dropdown>, languageDropdown);

  void ChangeLanguage(int index);
  MURK_OP(ChangeLanguage)

  void Start() override;
};
