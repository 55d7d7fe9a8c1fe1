/*
 * Looks up terms in per-language tables that are read from JSON the first time a language is
 * needed and then kept. A lookup tries the current language, then English, and logs each kind of
 * miss once. The language, the tables and the record of warnings sit in one shared state, which a
 * reset replaces as a whole. The lookups are also handed to the scene layer while the program's
 * statics are set up.
 */
#include "engine/packages/localization_terms.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/scene/term_source.h"

namespace engine {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
  std::string current = LocalizationTerms::kDefaultLanguage;
  std::map<std::string, Table, std::less<>> tables;  // loaded on first use, per language
  // Holds "Language/term" for a missing translation and the bare term for one that English lacks
  // too.
  std::set<std::string, std::less<>> warned;
};

// Built on the first call, so it is ready even when another static initializer asks for a term.
State& S() {
  static State s;
  return s;
}

// A table whose file is missing or bad is empty (logged by the reader); its terms fall back to English.
const Table& TableOf(std::string_view language) {
  State& s = S();
  if (auto it = s.tables.find(language); it != s.tables.end()) return it->second;
  Table t;
  std::string path = "terms/" + std::string(language) + ".json";
  if (auto j = ContentFiles::ReadJson(path)) {
    if (!j->is_object()) Log::Error("{}: expected an object of terms", path);
    else
      for (auto& [name, text] : j->items()) {
        if (text.is_string()) t.emplace(name, text.get<std::string>());
        else Log::Error("{}: term '{}' is not a text", path, name);
      }
  }
  // An empty table is stored as well, so a bad file is read and logged once rather than at each
  // lookup. Map entries stay put when others are added, so the returned reference holds until
  // Reset.
  return s.tables.emplace(std::string(language), std::move(t)).first->second;
}

}  // namespace

const std::vector<std::string>& LocalizationTerms::Languages() {
  static const std::vector<std::string> languages = {"English", "Portuguese", "Spanish", "Russian",
                                                     "Japanese", "Chinese", "Thai", "French",
                                                     "Indonesian", "German", "Polish", "Czech"};
  return languages;
}

bool LocalizationTerms::IsLanguage(std::string_view name) {
  const auto& l = Languages();
  return std::find(l.begin(), l.end(), name) != l.end();
}

const std::string& LocalizationTerms::CurrentLanguage() { return S().current; }

bool LocalizationTerms::SetCurrentLanguage(std::string_view name) {
  if (!IsLanguage(name)) {
    Log::Warning("Localization: '{}' is not one of the game's languages; staying with {}", name, S().current);
    return false;
  }
  S().current = std::string(name);
  return true;
}

std::optional<std::string> LocalizationTerms::Translate(std::string_view term) {
  // This reference is still good after the English table loads below, because that insertion moves
  // no other table.
  const Table& here = TableOf(S().current);
  if (auto it = here.find(term); it != here.end()) return it->second;
  const Table& english = TableOf(kDefaultLanguage);
  if (auto it = english.find(term); it != english.end()) {
    // With French current and "Tip" missing there, the key is "French/Tip"; a switch to German can
    // warn about the same term again.
    if (S().warned.emplace(S().current + "/" + std::string(term)).second)
      Log::Warning("Localization: term '{}' has no {} text; showing the English one", term, S().current);
    return it->second;
  }
  if (S().warned.emplace(term).second) Log::Warning("Localization: no term '{}'", term);
  return std::nullopt;
}

bool LocalizationTerms::HasTerm(std::string_view term) { return TableOf(kDefaultLanguage).contains(term); }

void LocalizationTerms::Reset() { S() = State{}; }

namespace {

// Scene files and event lists reach the terms through the scene layer's TermSource.
[[maybe_unused]] const bool kTermsInstalled = [] {
  TermSource::Install({&LocalizationTerms::Translate, &LocalizationTerms::HasTerm});
  return true;
}();

}  // namespace

}  // namespace engine
