/*
 * Names the device's language by turning a locale string into a language name. Current picks the
 * source, either the environment or the stored setting, and FromLocale does the matching. The
 * switch and the setting share one process-wide state, and no result is cached, so a change to
 * either shows at the next call of Current.
 */
#include "engine/device/device_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

struct State {
  bool system = false;
  std::string setting = "English";
};

State& S() {
  static State s;
  return s;
}

// ISO 639 codes of the languages a device may report; the rest are "Unknown".
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> kCodes = {{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},
    {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"}, {"nb", "Norwegian"},
    {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},   {"sk", "Slovak"},     {"sl", "Slovenian"},  {"es", "Spanish"},
    {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
}};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The first of LC_ALL, LC_MESSAGES, LANG that is set and not empty.
std::string SystemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  // FromLocale turns this into English, so an environment with no locale set reads as English.
  return "C";
}

}  // namespace

std::string DeviceLanguage::FromLocale(std::string_view locale) {
  std::string l = Lower(locale);
  // The test for "c." covers forms such as "C.UTF-8"; a test for a bare leading "c" would also
  // swallow "ca" and "cs".
  if (l.empty() || l == "c" || l == "posix" || l.rfind("c.", 0) == 0) return "English";
  // A language name as the setting may give it.
  for (auto& [code, name] : kCodes)
    if (l == Lower(name)) return std::string(name);
  // Cuts off region, encoding and variant: "pt-BR" becomes "pt" and "zh_TW.UTF-8" becomes "zh".
  // With no separator the whole string is the code.
  size_t end = l.find_first_of("_-.@");
  std::string code = l.substr(0, end);
  // The whole code has to match, so "fil" is not taken for "fi" and ends up as "Unknown".
  for (auto& [c, name] : kCodes)
    if (code == c) return std::string(name);
  return "Unknown";
}

std::string DeviceLanguage::Current() {
  return FromLocale(S().system ? SystemLocale() : S().setting);
}

// The stored setting is left alone, so switching back off brings it into use again.
void DeviceLanguage::UseSystemLocale(bool on) { S().system = on; }
bool DeviceLanguage::UsesSystemLocale() { return S().system; }

// The text is kept as given and not checked here; an unrecognised one shows up later as "Unknown"
// from Current.
void DeviceLanguage::SetSetting(std::string_view localeOrName) {
  S().setting = localeOrName.empty() ? "English" : std::string(localeOrName);
}

// Returns the raw text, such as "fr_FR", not the language name. The reference is to the shared
// state, so a later SetSetting changes what it shows.
const std::string& DeviceLanguage::Setting() { return S().setting; }

}  // namespace engine
