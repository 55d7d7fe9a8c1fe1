#pragma once
// The language the device is set to, named as the platform names it ("Japanese", "German", ...,
// "Unknown"). On a desktop that is the system locale (LC_ALL, then LC_MESSAGES, then LANG, as
// POSIX reads them); headless runs and tests have no system to ask, so it is a setting there.
#include <string>
#include <string_view>

namespace engine {

class DeviceLanguage {
 public:
  // The device's language now.
  static std::string Current();
  // "ja_JP.UTF-8", "pt-BR", "zh_TW", "C" ... to a language name; "Unknown" when not recognised
  // ("C" and "POSIX" are English, as the system shows them).
  static std::string FromLocale(std::string_view locale);

  // The window of a real game reads the system locale; everything else reads the setting.
  static void UseSystemLocale(bool on);
  static bool UsesSystemLocale();
  // A locale or a language name ("fr_FR", "French"); empty goes back to English.
  static void SetSetting(std::string_view localeOrName);
  static const std::string& Setting();
};

}  // namespace engine
