/*
 * Keeps three toggles and one stored string in step. Start makes sure the preference exists, then
 * sets the toggles to match it, and adds the listeners last. From then on a changed toggle goes
 * through its setter to Store, which writes the text and applies the level.
 */
#include "menus/graphic_quality_controller.h"

#include <string>

#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"
#include "menus/quality_levels.h"

MURK_REGISTER(GraphicQualityController)

void GraphicQualityController::Start() {
  if (!engine::PreferenceStore::HasKey(kKey)) engine::PreferenceStore::SetString(kKey, "HIGH");
  std::string stored = engine::PreferenceStore::GetString(kKey);
  engine::Toggle* toggles[] = {toggle_QualityLow.Get(), toggle_QualityMedium.Get(), toggle_QualityHigh.Get()};
  const char* texts[] = {"LOW", "MEDIUM", "HIGH"};
  for (int chosen = 0; chosen < 3; ++chosen) {
    // A stored text that matches none of the three leaves the toggles as the scene set them.
    if (stored != texts[chosen]) continue;
    // Shown without notifying: the listeners are not there yet, and the chooser applies nothing here.
    for (int i = 0; i < 3; ++i)
      if (toggles[i]) toggles[i]->SetIsOnWithoutNotify(i == chosen);
  }
  engine::Ref<GraphicQualityController> self(this);
  void (GraphicQualityController::*setters[])(bool) = {&GraphicQualityController::SetQualitySettings_LOW,
                                                       &GraphicQualityController::SetQualitySettings_MEDIUM,
                                                       &GraphicQualityController::SetQualitySettings_HIGH};
  // Each listener holds a Ref and looks the controller up when called, so a toggle that outlives
  // the controller does nothing.
  for (int i = 0; i < 3; ++i)
    if (toggles[i])
      toggles[i]->onValueChanged.AddListener([self, set = setters[i]](bool value) {
        if (GraphicQualityController* c = self.Get()) (c->*set)(value);
      });
}

void GraphicQualityController::Store(const char* text, int index) {
  engine::PreferenceStore::SetString(kKey, text);
  QualityLevels::ApplyIndex(index);
}

void GraphicQualityController::SetQualitySettings_LOW(bool) { Store("LOW", 0); }
void GraphicQualityController::SetQualitySettings_MEDIUM(bool) { Store("MEDIUM", 1); }
void GraphicQualityController::SetQualitySettings_HIGH(bool) { Store("HIGH", 2); }
