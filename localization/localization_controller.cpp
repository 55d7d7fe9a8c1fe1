/*
 * Serves the game's texts from one JSON table held in static state. A lookup goes through Json(),
 * which loads the table on first use or after the content folder changes; ChangeLanguage picks the
 * language and reads its file, and ParseJson builds the tree that Text searches. An unusable
 * language falls back to English, and an unreadable English table to an empty one, so lookups then
 * return empty strings. The stored "Language" and the language of the loaded table are kept apart
 * and can differ after a fallback.
 */
#include "localization/localization_controller.h"

#include <algorithm>
#include <set>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/packages/localization_terms.h"
#include "engine/store/preference_store.h"

using engine::Log;
using engine::PreferenceStore;

namespace {

std::string loadedLanguage = "English";
std::filesystem::path loadedFrom;  // the content folder the table came from
std::set<std::string, std::less<>> warned;

std::string PathOf(std::string_view language) { return "Localizations/" + std::string(language) + ".json"; }

// The file's text when it is there and its top level is an object of sections; else nullopt,
// with the reason logged.
std::optional<std::string> ReadTable(std::string_view language) {
  std::string path = PathOf(language);
  std::optional<std::string> text = engine::ContentFiles::ReadText(path);
  if (!text) {
    Log::Warning("Localization: the text table {} can't be read", path);
    return std::nullopt;
  }
  std::string error;
  // Parsed here only to reject a bad file while ChangeLanguage can still fall back; ParseJson
  // parses the returned text again.
  std::optional<nlohmann::json> tree = engine::ParseJson(*text, path, &error);
  if (!tree) {
    Log::Warning("Localization: the text table {} is damaged: {}", path, error);
    return std::nullopt;
  }
  if (!tree->is_object()) {
    Log::Warning("Localization: the text table {} is not an object of sections", path);
    return std::nullopt;
  }
  return text;
}

void WarnOnce(std::string_view path) {
  // The language is part of the key, so an entry missing in both German and French is reported
  // once for each.
  std::string key = loadedLanguage + ":" + std::string(path);
  if (warned.insert(key).second) Log::Warning("Localization: the {} table has no text at {}", loadedLanguage, path);
}

// A number or boolean is shown in its JSON form: 5 becomes "5" and true becomes "true".
std::string AsText(const nlohmann::json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

}  // namespace

const std::vector<std::string>& LocalizationController::Languages() { return engine::LocalizationTerms::Languages(); }

bool LocalizationController::IsLanguage(std::string_view name) { return engine::LocalizationTerms::IsLanguage(name); }

std::string LocalizationController::Language() {
  if (PreferenceStore::HasKey("Language")) return PreferenceStore::GetString("Language");
  PreferenceStore::SetString("Language", m_defaultLanguage);
  return m_defaultLanguage;
}

void LocalizationController::SetLanguage(std::string_view name) {
  // Stored first, because ChangeLanguage takes the name from the store and not from a parameter.
  PreferenceStore::SetString("Language", name);
  ChangeLanguage();
  // The tips and item texts come from the package's terms: one screen should not mix two languages.
  if (IsLanguage(name)) engine::LocalizationTerms::SetCurrentLanguage(name);
}

const nlohmann::json& LocalizationController::Json() {
  // Another content folder (a test's, a mod's) brings its own tables.
  if (m_IsStarted && loadedFrom != engine::DataFolders::ContentFolder()) Reset();
  if (!m_IsStarted) {
    Init();
    ChangeLanguage();
  }
  return m_JObject;
}

const std::string& LocalizationController::LoadedLanguage() { return loadedLanguage; }

void LocalizationController::Init() {
  // The parser's defaults are the library's own; nothing to set.
}

void LocalizationController::ChangeLanguage() {
  std::string language = Language();
  std::optional<std::string> text;
  if (IsLanguage(language)) {
    text = ReadTable(language);
    // English gets no such warning: the fallback below only tries the same file again.
    if (!text && language != m_defaultLanguage) Log::Warning("Localization: showing English instead of {}", language);
  } else {
    Log::Warning("Localization: the stored language '{}' is not one of the game's languages; showing English", language);
  }
  if (!text) {
    language = m_defaultLanguage;
    text = ReadTable(language);
  }
  if (!text) {
    Log::Error("Localization: no text table can be read; texts are empty");
    text = "{}";
  }
  m_Json = std::move(*text);
  // Must be set before ParseJson, which builds the file's path from loadedLanguage.
  loadedLanguage = language;
  loadedFrom = engine::DataFolders::ContentFolder();
  ParseJson();
}

void LocalizationController::ParseJson() {
  std::optional<nlohmann::json> tree = engine::ParseJson(m_Json, PathOf(loadedLanguage), nullptr);
  m_JObject = tree && tree->is_object() ? std::move(*tree) : nlohmann::json::object();
  // Set even for an empty table, so a failed load is not repeated at every lookup.
  m_IsStarted = true;
}

std::string LocalizationController::Text(std::string_view section, std::string_view key) {
  const nlohmann::json& tree = Json();
  auto s = tree.find(section);
  if (s == tree.end() || !s->is_object()) {
    WarnOnce(section);
    return {};
  }
  auto k = s->find(key);
  // Only a plain value counts as a text; a key that holds sub-keys needs the three-part lookup.
  if (k == s->end() || k->is_object() || k->is_array() || k->is_null()) {
    WarnOnce(std::string(section) + "/" + std::string(key));
    return {};
  }
  return AsText(*k);
}

std::string LocalizationController::Text(std::string_view section, std::string_view key, std::string_view subKey) {
  const nlohmann::json& tree = Json();
  std::string path = std::string(section) + "/" + std::string(key) + "/" + std::string(subKey);
  auto s = tree.find(section);
  if (s == tree.end() || !s->is_object()) {
    WarnOnce(section);
    return {};
  }
  auto k = s->find(key);
  if (k == s->end() || !k->is_object()) {
    WarnOnce(path);
    return {};
  }
  auto sub = k->find(subKey);
  if (sub == k->end() || sub->is_object() || sub->is_array() || sub->is_null()) {
    WarnOnce(path);
    return {};
  }
  return AsText(*sub);
}

std::string LocalizationController::TextAt(std::string_view path) {
  size_t a = path.find('/');
  if (a == std::string_view::npos) {
    WarnOnce(path);
    return {};
  }
  size_t b = path.find('/', a + 1);
  // "Menu/Back" has no second slash and gives a section and a key. In "Menu/Back/Long/Short" the
  // rest after the second slash stays whole, so the sub-key is "Long/Short".
  if (b == std::string_view::npos) return Text(path.substr(0, a), path.substr(a + 1));
  return Text(path.substr(0, a), path.substr(a + 1, b - a - 1), path.substr(b + 1));
}

std::string LocalizationController::Format(std::string_view section, std::string_view key,
                                           const std::vector<std::string>& values) {
  std::string text = Text(section, key);
  for (size_t i = 0; i < values.size(); ++i) {
    std::string mark = "{" + std::to_string(i) + "}";
    // The search goes on behind the inserted value, so a value that contains its own mark can't
    // loop forever. "{0} of {1}" with 3 and 10 becomes "3 of 10".
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size()))
      text.replace(at, mark.size(), values[i]);
  }
  return text;
}

// The stored language stays, so the next Json() loads its table again; warnings already given can
// appear once more.
void LocalizationController::Reset() {
  m_IsStarted = false;
  m_JObject = nlohmann::json::object();
  m_Json.clear();
  loadedLanguage = m_defaultLanguage;
  loadedFrom.clear();
  warned.clear();
}
