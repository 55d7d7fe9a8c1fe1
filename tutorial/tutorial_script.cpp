/*
 * Shows the move screen and records that at once, or hides the overlay if the key exists.
 */
#include "tutorial/tutorial_script.h"

#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"

MURK_REGISTER(TutorialScript)

using engine::PreferenceStore;

void TutorialScript::Start() {
  // Any stored "Tutorial" counts as done here, whatever its value.
  if (PreferenceStore::HasKey("Tutorial")) {
    if (engine::GameObject* go = tutorialGO.Get()) go->SetActive(false);
    return;
  }
  if (engine::GameObject* go = moveScreenGO.Require("TutorialScript.moveScreenGO")) go->SetActive(true);
  // TutorialManager reads this key too, so the 1 also skips its lesson.
  PreferenceStore::SetInt("Tutorial", 1);
  PreferenceStore::Save();
}
