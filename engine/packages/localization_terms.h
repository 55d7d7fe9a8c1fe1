#pragma once
// Named terms translated into the current language: the tip texts, the loading-screen phrases and
// the other gameplay texts that are looked up by name. The tables are data, one file per language,
// content/terms/<Language>.json: {"Term": "text", ...}. English is the fallback for a term a
// language lacks, so a missing translation shows English rather than nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LocalizationTerms {
 public:
  static constexpr const char* kDefaultLanguage = "English";

  // The twelve languages, in the order the language list shows them.
  static const std::vector<std::string>& Languages();
  static bool IsLanguage(std::string_view name);

  static const std::string& CurrentLanguage();
  // Only the twelve names are taken (the name picks a file); anything else is refused and logged,
  // and the current language stays.
  static bool SetCurrentLanguage(std::string_view name);

  // The term in the current language, else in English; nullopt (logged once) when neither has it.
  static std::optional<std::string> Translate(std::string_view term);
  // Whether the English table has the term: scene files are checked against it when they load.
  static bool HasTerm(std::string_view term);

  // Forgets the loaded tables and goes back to English (tests, a changed content folder).
  static void Reset();
};

}  // namespace engine
