#pragma once
// The post-processing of the graphics choice, for the whole run: one instance, created by the
// splash (each level carries a copy for a start without it; a copy meeting the original goes).
// On every scene load it finds the scene's post-processing volume and switches its effects by
// the stored "GraphicsQuality". The first instance also puts the stored choice (on a first start,
// the one the device's memory allows) on the renderer, so a choice made once holds after a restart.
#include "engine/render/post_process_volume.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class QualityController : public engine::Component {
  MURK_COMPONENT(QualityController, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::PostProcessVolume>, volume);
  // The effects of the volume's profile, each null when the profile lacks it; valid while
  // `volume` lives.
  engine::LensDistortion* lensDistortion = nullptr;
  engine::ColorAdjustments* colorAdjustments = nullptr;
  engine::Vignette* vignette = nullptr;
  engine::Tonemapping* tonemapping = nullptr;
  engine::Bloom* bloom = nullptr;
  engine::PaniniProjection* paniniProjection = nullptr;
  engine::ChromaticAberration* chromaticAberration = nullptr;
  engine::FilmGrain* filmGrain = nullptr;

  static inline engine::Ref<QualityController> instance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void GetPostProcessing();
  MURK_OP(GetPostProcessing)
  void QualityLow();
  MURK_OP(QualityLow)
  void QualityMedium();
  MURK_OP(QualityMedium)
  void QualityHigh();
  MURK_OP(QualityHigh)
  void EnableVolume();
  MURK_OP(EnableVolume)

 private:
  // Lens distortion and colour always; vignette and tonemapping from Medium; the rest at High.
  void Switch(int level);
  void ForgetEffects();
  int sceneLoaded_ = 0;
};

// Re-applies the choice to this scene's volume when it begins (a scene whose volume appears
// after the load, or a level started on its own), and whenever a control calls it: the pause
// menu's quality buttons, so that a choice made in a level shows at once.
class QualityControllerCaller : public engine::Component {
  MURK_COMPONENT(QualityControllerCaller, engine::Component)
 public:
  void Start() override { CallController(); }
  void CallController();
  MURK_OP(CallController)
};
