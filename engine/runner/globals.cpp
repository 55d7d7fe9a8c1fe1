/*
 * Maps names such as Time.timeScale to functions that read and write the engine's live value as
 * JSON. The built-in entries sit in a fixed table and those added at run time in a second list; a
 * lookup goes through the added ones first, so an added entry hides a built-in of the same name.
 * Setters check the kind of value, and for numbers the range, before they touch the engine, so a
 * refused value leaves a reason and changes nothing.
 */
#include "engine/runner/globals.h"

#include <cmath>
#include <limits>

#include "engine/audio/audio_listener.h"
#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/device/device_language.h"
#include "engine/device/local_notifications.h"
#include "engine/render/quality_settings.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// The range is checked as a double, before the cast, because a value such as 1e39 has no finite
// float.
bool Number(const nlohmann::json& v, float& out, std::string& error) {
  if (!v.is_number()) { error = "expected a number"; return false; }
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    error = Format("{} is out of range", v.dump());
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// Refuses 2.0 although its value is whole, since JSON holds it as a floating number. On failure
// out stays untouched, which lets setters pass the engine's own variable as out.
bool WholeNumber(const nlohmann::json& v, int& out, std::string& error) {
  if (!v.is_number_integer()) { error = "expected a whole number"; return false; }
  // The JSON library keeps parsed non-negative integers as unsigned 64-bit values. They are
  // compared as such, because a huge one would turn negative when read as int64_t. 2147483648
  // fails here, one above the largest int.
  bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                                     : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                           v.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) { error = Format("{} is out of range", v.dump()); return false; }
  out = v.get<int>();
  return true;
}

}  // namespace

const std::vector<RunnerGlobal>& RunnerGlobals() {
  static const std::vector<RunnerGlobal> globals = {
      // The reminders waiting to be shown, in the order they were scheduled.
      {"Notifications.pending", [] { return LocalNotifications::PendingJson(); }, nullptr},
      // The device's language as a first start reads it (a locale or a name).
      {"Device.language", [] { return nlohmann::json(DeviceLanguage::Current()); },
       [](const nlohmann::json& v, std::string& e) {
         if (!v.is_string()) { e = "expected a locale or language name in quotes"; return false; }
         DeviceLanguage::SetSetting(v.get<std::string>());
         return true;
       }},
      {"Time.timeScale", [] { return nlohmann::json(Time::timeScale()); },
       [](const nlohmann::json& v, std::string& e) {
         float f;
         if (!Number(v, f, e)) return false;
         Time::SetTimeScale(f);
         return true;
       }},
      {"Time.time", [] { return nlohmann::json(Time::time()); }, nullptr},
      {"Time.unscaledTime", [] { return nlohmann::json(Time::unscaledTime()); }, nullptr},
      {"Time.frameCount", [] { return nlohmann::json(Time::frameCount()); }, nullptr},
      {"AudioListener.volume", [] { return nlohmann::json(AudioListener::volume.value()); },
       [](const nlohmann::json& v, std::string& e) {
         float f;
         if (!Number(v, f, e)) return false;
         AudioListener::volume = f;
         return true;
       }},
      {"AudioListener.pause", [] { return nlohmann::json(AudioListener::pause); },
       [](const nlohmann::json& v, std::string& e) {
         if (!v.is_boolean()) { e = "expected true or false"; return false; }
         AudioListener::pause = v.get<bool>();
         return true;
       }},
      {"QualitySettings.level", [] { return nlohmann::json(QualitySettings::GetQualityLevel()); },
       [](const nlohmann::json& v, std::string& e) {
         int i;
         if (!WholeNumber(v, i, e)) return false;
         QualitySettings::SetQualityLevel(i);
         return true;
       }},
      {"QualitySettings.vSyncCount", [] { return nlohmann::json(QualitySettings::vSyncCount()); },
       [](const nlohmann::json& v, std::string& e) {
         int i;
         if (!WholeNumber(v, i, e)) return false;
         QualitySettings::SetVSyncCount(i);
         return true;
       }},
      {"Application.targetFrameRate", [] { return nlohmann::json(Application::targetFrameRate); },
       [](const nlohmann::json& v, std::string& e) { return WholeNumber(v, Application::targetFrameRate, e); }},
      {"SystemInfo.systemMemorySize", [] { return nlohmann::json(SystemInfo::systemMemorySize); },
       [](const nlohmann::json& v, std::string& e) { return WholeNumber(v, SystemInfo::systemMemorySize, e); }},
      {"SystemInfo.touchScreen", [] { return nlohmann::json(SystemInfo::touchScreen); },
       [](const nlohmann::json& v, std::string& e) {
         if (!v.is_boolean()) { e = "expected true or false"; return false; }
         SystemInfo::touchScreen = v.get<bool>();
         return true;
       }},
  };
  return globals;
}

namespace {
// Built on first use, so a call during static initialisation works whatever the order of files,
// and never deleted, so it is still there during shutdown.
std::vector<RunnerGlobal>& Added() {
  static auto* added = new std::vector<RunnerGlobal>();
  return *added;
}
}  // namespace

void AddRunnerGlobal(const RunnerGlobal& global) {
  // Compares the text: two equal names at different addresses would not match as plain pointers.
  std::erase_if(Added(), [&](const RunnerGlobal& g) { return std::string_view(g.name) == global.name; });
  // Copies the struct but not the characters of its name, so that string must outlive the list.
  Added().push_back(global);
}

// Gives null for an unknown name. A pointer to an added entry holds until the next
// AddRunnerGlobal, which may move the entries.
const RunnerGlobal* FindRunnerGlobal(const std::string& name) {
  for (const RunnerGlobal& g : Added())
    if (name == g.name) return &g;
  for (const RunnerGlobal& g : RunnerGlobals())
    if (name == g.name) return &g;
  return nullptr;
}

}  // namespace engine
