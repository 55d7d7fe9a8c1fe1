/*
 * Two components that choose at Start which scene objects are active, one from the stored graphics
 * choice and the other from whether the device has a touch screen.
 */
#include "menus/scene_variants.h"

#include "engine/base/log.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"
#include "menus/quality_levels.h"

MURK_REGISTER(HighOnly)
MURK_REGISTER(PlatformSpecificActivator)

void HighOnly::Start() {
  // With nothing stored the choice reads as "Medium", so the object keeps its scene state.
  if (engine::PreferenceStore::GetString(QualityLevels::kKey, "Medium") != "High") return;
  if (engine::GameObject* go = deactivateObj.Require("deactivateObj")) go->SetActive(true);
}

void PlatformSpecificActivator::Start() {
  engine::GameObject* phone = androidGO.Get();
  engine::GameObject* desktop = iosGO.Get();
  // Both go off first, so a scene saved with both variants active still shows one at most.
  if (phone) phone->SetActive(false);
  if (desktop) desktop->SetActive(false);
  engine::GameObject* shown = engine::SystemInfo::touchScreen ? phone : desktop;
  if (shown) shown->SetActive(true);
  else engine::Log::Warning("PlatformSpecificActivator on '{}': no {} variant", name(), engine::SystemInfo::touchScreen ? "phone" : "desktop");
}
