#pragma once
// The game's own text tables: one JSON file per language under Localizations/, sections of texts
// looked up by (section, key) or (section, key, sub-key). The chosen language is the stored
// "Language"; the table of the current language is loaded at the first lookup and again at
// every change of language.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class LocalizationController {
 public:
  static inline const std::string m_defaultLanguage = "English";
  static inline bool m_IsStarted = false;
  static inline nlohmann::json m_JObject = nlohmann::json::object();
  static inline std::string m_Json;

  // The twelve languages; each names its file.
  static const std::vector<std::string>& Languages();
  static bool IsLanguage(std::string_view name);

  // The stored "Language"; "English" is written when nothing is stored.
  static std::string Language();
  // Stores the name and loads its table.
  static void SetLanguage(std::string_view name);
  // The parsed table of the current language; the first read loads it.
  static const nlohmann::json& Json();
  // The language of the table now held (English when the stored one could not be used).
  static const std::string& LoadedLanguage();

  static void ChangeLanguage();
  static void Init();
  static void ParseJson();

  // The text, or empty (with one warning per missing entry and language) when the table lacks it.
  static std::string Text(std::string_view section, std::string_view key);
  static std::string Text(std::string_view section, std::string_view key, std::string_view subKey);
  // "Section/Key" or "Section/Key/SubKey".
  static std::string TextAt(std::string_view path);
  // The text with each {0}, {1}, ... replaced by the values in order.
  static std::string Format(std::string_view section, std::string_view key, const std::vector<std::string>& values);

  // Forgets the table (tests, a changed content folder).
  static void Reset();
};
