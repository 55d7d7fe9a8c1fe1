#pragma once
// A parked police car whose light bar starts flashing and whose siren starts when the player comes
// near (its own trigger, or a StartCarEvent volume beside it). Blue and red alternate and the
// headlights blink, every flickerRate seconds.
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

class CarEvent : public engine::Component {
  MURK_COMPONENT(CarEvent, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::AudioSource>, audioSource);
  MURK_FIELD(bool, eventStarted) = false;

  void StartCarEvent();
  MURK_OP(StartCarEvent)
  void FlickerLights();
  MURK_OP(FlickerLights)
  static void SetLightsEmission(engine::Material* material, bool shouldEmit);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  bool LightsReady() const { return blueLightMaterial != nullptr; }
  engine::Material* FrontLights() const { return frontLightsMaterial.get(); }
  engine::Material* BlueLight() const { return blueLightMaterial.get(); }
  engine::Material* RedLight() const { return redLightMaterial.get(); }

 private:
  engine::Renderer* carRenderer = nullptr;
  engine::MaterialRef redLightMaterial, blueLightMaterial, frontLightsMaterial;
  float flickerRate = 0.5f;
  double nextFlickerTime = 0;
};

// A volume near a car that starts its event when the player walks in.
class StartCarEvent : public engine::Component {
  MURK_COMPONENT(StartCarEvent, engine::Component)
 public:
  MURK_FIELD(engine::Ref<CarEvent>, carEvent);
  void OnTriggerEnter(engine::Collider* other) override;
};
