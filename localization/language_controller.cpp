/*
 * Turns a button press or the launch choice into a call of LocalizationController::SetLanguage,
 * which stores the name and loads its texts. At launch a stored "Language" wins; only when the key
 * is absent does the device's language decide. The choice has to run before any text lookup,
 * because the controller's Language() writes "English" when nothing is stored, and the device
 * would then never be asked.
 */
#include "localization/language_controller.h"

#include <array>
#include <string_view>

#include "engine/base/log.h"
#include "engine/device/device_language.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"
#include "localization/localization_controller.h"

MURK_REGISTER(LanguageController)

using engine::Log;
using engine::PreferenceStore;

// The string in each setter must match a name in the game's language list exactly, since it is
// stored as is and also picks the table file.
void LanguageController::SetEnglish() { LocalizationController::SetLanguage("English"); }
void LanguageController::SetPortuguese() { LocalizationController::SetLanguage("Portuguese"); }
void LanguageController::SetSpanish() { LocalizationController::SetLanguage("Spanish"); }
void LanguageController::SetRussian() { LocalizationController::SetLanguage("Russian"); }
void LanguageController::SetJapanese() { LocalizationController::SetLanguage("Japanese"); }
void LanguageController::SetChinese() { LocalizationController::SetLanguage("Chinese"); }
void LanguageController::SetThai() { LocalizationController::SetLanguage("Thai"); }
void LanguageController::SetFrench() { LocalizationController::SetLanguage("French"); }
void LanguageController::SetIndonesian() { LocalizationController::SetLanguage("Indonesian"); }
void LanguageController::SetGerman() { LocalizationController::SetLanguage("German"); }
void LanguageController::SetPolish() { LocalizationController::SetLanguage("Polish"); }
void LanguageController::SetCzech() { LocalizationController::SetLanguage("Czech"); }

std::string LanguageController::ForDeviceLanguage(const std::string& device) {
  // German, Polish and Czech are chosen with their buttons only.
  static constexpr std::array<std::string_view, 8> kDetected = {"Chinese", "French", "Indonesian", "Japanese",
                                                                "Portuguese", "Russian", "Spanish", "Thai"};
  // The match is exact: "Thai" gives "Thai", while "German" or an unknown name gives "English".
  for (std::string_view l : kDetected)
    if (device == l) return device;
  return "English";
}

void LanguageController::ChooseLanguage() {
  if (PreferenceStore::HasKey("Language")) {
    std::string stored = PreferenceStore::GetString("Language");
    Log::Message("Language: stored {}", stored);
    // An unknown stored name is left in the store, not overwritten.
    if (LocalizationController::IsLanguage(stored)) LocalizationController::SetLanguage(stored);
    else Log::Warning("Language: the stored '{}' is not one of the game's languages; texts show in English", stored);
    return;
  }
  std::string device = engine::DeviceLanguage::Current();
  std::string chosen = ForDeviceLanguage(device);
  Log::Message("Language: first start on a device in {}; choosing {}", device, chosen);
  // This also stores the choice, so the next start takes the branch above.
  LocalizationController::SetLanguage(chosen);
}
