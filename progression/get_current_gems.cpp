/*
 * Writes the saved gem balance into a label on enabling; a later change shows only after the next
 * enabling.
 */
#include "progression/get_current_gems.h"
#include "engine/scene/reflection_codecs.h"

#include <string>

#include "engine/store/cloud_save_store.h"

MURK_REGISTER(GetCurrentGems)

void GetCurrentGems::OnEnable() {
  if (engine::Text* label = textGems.Require("GetCurrentGems.textGems"))
    label->SetText(std::to_string(engine::CloudSaveStore::Get("Gems")));
}
