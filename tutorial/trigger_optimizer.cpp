#include "tutorial/trigger_optimizer.h"

#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"

MURK_REGISTER(triggerOptimizer)

namespace {
// Read each time: the player may change the quality in the pause menu while standing here.
bool HighQuality() { return engine::PreferenceStore::GetString("GraphicsQuality", "Medium") == "High"; }
}  // namespace

void triggerOptimizer::Start() {
  if (engine::GameObject* effect = waterEffect.Get()) effect->SetActive(HighQuality());
}

// Any collider counts: a thrown item in the water wants the splash as much as the player does.
void triggerOptimizer::OnTriggerEnter(engine::Collider*) { Near(true); }
void triggerOptimizer::OnTriggerExit(engine::Collider*) { Near(false); }

void triggerOptimizer::Near(bool on) {
  if (engine::GameObject* water = waterD.Get()) water->SetActive(on);
  if (HighQuality())
    if (engine::GameObject* effect = waterEffectD.Get()) effect->SetActive(on);
}
