/*
 * Shows a panel the first time the component is enabled under its key, and hides it after the
 * delay or on disable, whichever comes first. The key is written before the panel appears, and its
 * presence alone, whatever its value, stops later shows.
 */
#include "tutorial/hint_delay_system.h"

#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"

MURK_REGISTER(HintDelaySystem)

using engine::PreferenceStore;

void HintDelaySystem::OnEnable() {
  if (PreferenceStore::HasKey(playerPrefsKey)) return;
  PreferenceStore::SetInt(playerPrefsKey, 1);
  if (engine::GameObject* panel = toHideObject.Require("HintDelaySystem.toHideObject")) panel->SetActive(true);
  StartCoroutine(HideLater(), "HideLater");
}

void HintDelaySystem::OnDisable() {
  if (engine::GameObject* panel = toHideObject.Get()) panel->SetActive(false);
}

engine::Task HintDelaySystem::HideLater() {
  co_await engine::Wait(delayToHide);
  if (engine::GameObject* panel = toHideObject.Get()) panel->SetActive(false);
}
