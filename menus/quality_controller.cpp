/*
 * Carries the graphics choice across scenes and applies it to the post-processing volume of each.
 * Awake settles which instance survives and puts the choice on the renderer; Start subscribes to
 * scene loads and handles the current scene itself. Each pass through GetPostProcessing finds the
 * volume, collects its effects, switches them by the stored choice and only then enables the
 * volume. The effect pointers are raw and belong to the volume, so they must be forgotten once it
 * is gone.
 */
#include "menus/quality_controller.h"

#include "engine/base/log.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/preference_store.h"
#include "menus/quality_levels.h"

MURK_REGISTER(QualityController)
MURK_REGISTER(QualityControllerCaller)

void QualityController::Awake() {
  if (engine::DestroyIfDuplicate(this, instance)) return;
  engine::DontDestroyOnLoad(gameObject());
  // The renderer starts at the stored choice; a first start stores the device's one, so the
  // menu, the effects and the objects shown at High all agree on it.
  std::string choice = QualityLevels::StoredOrDefault();
  if (!engine::PreferenceStore::HasKey(QualityLevels::kKey)) engine::PreferenceStore::SetString(QualityLevels::kKey, choice);
  // A stored text that names no level falls back to the renderer's lowest and leaves the frame
  // rate alone.
  if (const QualityLevel* level = QualityLevels::Find(choice)) QualityLevels::Apply(*level);
  else engine::QualitySettings::SetQualityLevel(0);
}

void QualityController::Start() {
  if (engine::PostProcessVolume* v = volume.Get()) v->SetEnabled(false);
  // The listener holds a reference it can test, not a bare this, so a call after the controller's
  // end does nothing.
  engine::Ref<QualityController> self(this);
  sceneLoaded_ = engine::SceneManager::AddSceneLoaded([self](engine::Scene*) {
    if (QualityController* c = self.Get()) c->GetPostProcessing();
  });
  GetPostProcessing();
}

void QualityController::OnDestroy() {
  // An id of 0 means no listener was added, as for an instance destroyed before its Start.
  if (sceneLoaded_) engine::SceneManager::RemoveListener(sceneLoaded_);
  sceneLoaded_ = 0;
}

void QualityController::ForgetEffects() {
  lensDistortion = nullptr;
  colorAdjustments = nullptr;
  vignette = nullptr;
  tonemapping = nullptr;
  bloom = nullptr;
  paniniProjection = nullptr;
  chromaticAberration = nullptr;
  filmGrain = nullptr;
}

void QualityController::GetPostProcessing() {
  // Cleared before the search, so the early return below leaves no pointer into the previous
  // scene's volume.
  ForgetEffects();
  volume = engine::FindObjectOfType<engine::PostProcessVolume>();
  engine::PostProcessVolume* v = volume.Get();
  if (!v) {
    engine::Log::Message("No post-processing volume found in the scene.");
    return;
  }
  lensDistortion = v->TryGet<engine::LensDistortion>();
  colorAdjustments = v->TryGet<engine::ColorAdjustments>();
  vignette = v->TryGet<engine::Vignette>();
  tonemapping = v->TryGet<engine::Tonemapping>();
  bloom = v->TryGet<engine::Bloom>();
  paniniProjection = v->TryGet<engine::PaniniProjection>();
  chromaticAberration = v->TryGet<engine::ChromaticAberration>();
  filmGrain = v->TryGet<engine::FilmGrain>();
  std::string choice = engine::PreferenceStore::GetString(QualityLevels::kKey, "Medium");
  if (choice == "Low") QualityLow();
  else if (choice == "High") QualityHigh();
  else QualityMedium();
  EnableVolume();
}

// These three change the effects only; the stored choice stays as it was, and the next
// GetPostProcessing goes by that.
void QualityController::QualityLow() { Switch(0); }
void QualityController::QualityMedium() { Switch(1); }
void QualityController::QualityHigh() { Switch(2); }

void QualityController::Switch(int level) {
  if (!volume) {  // its scene is gone, and the effects with it
    ForgetEffects();
    return;
  }
  // Generic because each effect has its own type. Both on and off are written, so stepping down
  // from High to Medium turns bloom off again and keeps the vignette.
  auto set = [](auto* effect, bool on) {
    if (effect) effect->active = on;
  };
  set(lensDistortion, true);
  set(colorAdjustments, true);
  set(vignette, level >= 1);
  set(tonemapping, level >= 1);
  set(bloom, level >= 2);
  set(paniniProjection, level >= 2);
  set(chromaticAberration, level >= 2);
  set(filmGrain, level >= 2);
}

void QualityController::EnableVolume() {
  if (engine::PostProcessVolume* v = volume.Get()) v->SetEnabled(true);
}

void QualityControllerCaller::CallController() {
  // The controller reads the choice from the store, so a button must have stored it before making
  // this call.
  if (QualityController* c = engine::FindObjectOfType<QualityController>()) c->GetPostProcessing();
  else engine::Log::Error("QualityController not found in the scene.");
}
