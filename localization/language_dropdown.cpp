/*
 * Fills a drop-down with the localization package's languages, selects the current one and passes
 * later selections back to the package. An option's text doubles as the language name, so it must
 * stay exactly as filled in.
 */
#include "localization/language_dropdown.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/packages/localization_terms.h"
#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(LanguageDropdown)

using engine::LocalizationTerms;

void LanguageDropdown::Start() {
  engine::Dropdown* d = languageDropdown.Require("languageDropdown");
  if (!d) return;
  d->ClearOptions();
  const auto& languages = LocalizationTerms::Languages();
  d->AddOptions(languages);
  auto at = std::find(languages.begin(), languages.end(), LocalizationTerms::CurrentLanguage());
  // Falls back to the first option when the current language is not listed. Setting it without
  // notifying keeps the setup from counting as a choice.
  d->SetValueWithoutNotify(at == languages.end() ? 0 : static_cast<int>(at - languages.begin()));
  d->RefreshShownValue();
  // The listener holds a Ref and checks it, in case the drop-down outlives this component.
  engine::Ref<LanguageDropdown> self(this);
  d->onValueChanged.AddListener([self](int index) {
    if (LanguageDropdown* me = self.Get()) me->ChangeLanguage(index);
  });
}

void LanguageDropdown::ChangeLanguage(int index) {
  engine::Dropdown* d = languageDropdown.Require("languageDropdown");
  if (!d) return;
  if (index < 0 || index >= static_cast<int>(d->options.size())) {
    engine::Log::Warning("LanguageDropdown: no option {}", index);
    return;
  }
  LocalizationTerms::SetCurrentLanguage(d->options[static_cast<size_t>(index)].text);
}
