#pragma once
// Fluorescent tubes that stutter: a light driven through a cycle of dark and lit steps, switched or
// faded, with the bulb's material swapped and a buzz while lit. The two components differ only in
// how they find their light and pick their buzz.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

namespace LightFlickeringSpace {

// One step's colour and bulb material.
struct Lights {
  MURK_RECORD(Lights)
  MURK_FIELD(engine::Color, lightColor);
  MURK_FIELD(engine::MaterialRef, bulbMaterial);
};

}  // namespace LightFlickeringSpace

// The cycle both flickering components share; each adds its buzz clips and its own set-up.
class LightFlickerCycle : public engine::Component {
  MURK_COMPONENT(LightFlickerCycle, engine::Component)
 public:
  MURK_FIELD(bool, onStart) = true;
  MURK_FIELD(engine::Ref<engine::Light>, lightSource);
  MURK_FIELD(bool, fadeEffect) = false;
  MURK_FIELD(float, fadeTime) = 0.2f;
  MURK_FIELD(float, fadeTo) = 0.5f;
  MURK_FIELD(bool, randomizeFlickerings) = true;
  MURK_FIELD(float, minRandomizeTime) = 0.08f;
  MURK_FIELD(float, maxRandomizeTime) = 0.3f;
  MURK_FIELD(std::vector<float>, flickerings);
  MURK_FIELD(bool, loop) = true;
  MURK_FIELD(std::vector<LightFlickeringSpace::Lights>, lightings);
  MURK_FIELD(bool, playAudio) = false;
  MURK_FIELD(bool, changeMaterial) = false;
  MURK_FIELD(engine::Ref<engine::MeshRenderer>, bulbObject);
  MURK_FIELD(engine::MaterialRef, newMaterial);
  // The cycle's state, readable by scripts and tests.
  MURK_FIELD(int, index) = 0;
  MURK_FIELD(int, arrayLength) = 0;
  MURK_FIELD(bool, triggered) = false;
  MURK_FIELD(bool, fadeOutColor) = false;
  MURK_FIELD(bool, fadeInColor) = false;
  MURK_FIELD(bool, addedCustomMat) = false;
  MURK_FIELD(float, setTime) = 0;
  MURK_FIELD(float, t) = 0;
  MURK_FIELD(engine::MaterialRef, defaultMaterial);
  MURK_FIELD(engine::Ref<engine::AudioSource>, usedAudioSource);
  MURK_FIELD(engine::Color, defaultColor);
  MURK_FIELD(engine::Color, lastUsedColor);

  // Starts the cycle; ignored while one runs.
  void Flicker();
  MURK_OP(Flicker)
  // Stops the cycle and leaves the light on in its first colour, the bulb as it was.
  void StopFlickering();
  MURK_OP(StopFlickering)

  engine::Task OpenLight();
  engine::Task FlickerTimer();
  void OpenLightProperties(bool dontCall);
  void CloseLightProperties();
  engine::Color GetNextLightingColor() const;
  virtual void PlayAudio() {}
  virtual void StopAudio() {}

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ApplyLighting(size_t at);
  void SetBulb(const engine::MaterialRef& m);
  // Advances the running fade; true when it reached its target this frame.
  bool AdvanceFade(engine::Color target);
};

class LightFlickering : public LightFlickerCycle {
  MURK_COMPONENT(LightFlickering, LightFlickerCycle)
 public:
  MURK_FIELD(engine::AudioClipRef, buzzAudio);

  void PlayAudio() override;
  void StopAudio() override;
  void Start() override;
};

class NewLightFlickering : public LightFlickerCycle {
  MURK_COMPONENT(NewLightFlickering, LightFlickerCycle)
 public:
  MURK_FIELD(std::vector<engine::AudioClipRef>, buzzAudio);

  void PlayAudio() override;
  void StopAudio() override;
  void Awake() override;
  void Start() override;
};
