/*
 * Holds the table of graphics choices and turns a stored text, an index or the device's memory
 * into one of them.
 */
#include "menus/quality_levels.h"

#include <array>

#include "engine/device/application.h"
#include "engine/render/quality_settings.h"
#include "engine/store/preference_store.h"

namespace QualityLevels {

namespace {
// Each index must stay within 0 to 2, because the quality menu also uses it to pick one of its
// three outlines.
constexpr std::array<QualityLevel, 3> kLevels = {{{"Low", 0, 30}, {"Medium", 1, 60}, {"High", 2, 120}}};
}

const QualityLevel* Find(std::string_view choice) {
  for (const QualityLevel& l : kLevels)
    if (choice == l.name) return &l;
  return nullptr;
}

void Apply(const QualityLevel& level) {
  engine::QualitySettings::SetVSyncCount(0);
  engine::Application::targetFrameRate = level.targetFrameRate;
  engine::QualitySettings::SetQualityLevel(level.index);
}

void ApplyIndex(int index) {
  for (const QualityLevel& l : kLevels)
    if (l.index == index) Apply(l);
}

// 2040 MB gives Medium and 2039 gives Low; High has to be chosen by the player.
const char* FirstStartChoice(int64_t memoryMB) { return memoryMB >= kMemoryForMedium ? "Medium" : "Low"; }

std::string StoredOrDefault() {
  // Returned unchecked, so callers pass it through Find.
  if (engine::PreferenceStore::HasKey(kKey)) return engine::PreferenceStore::GetString(kKey);
  return FirstStartChoice(engine::SystemInfo::systemMemorySize);
}

}  // namespace QualityLevels
