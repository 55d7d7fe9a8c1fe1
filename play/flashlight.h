#pragma once
// The player's flashlight: the pickup lying in the level, the light that drains the battery and
// stutters when it runs low, and the holder that trails the camera.
#include "atmosphere/light_flickering.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "play/player_controller.h"

class FlashlightNew : public engine::Component {
  MURK_COMPONENT(FlashlightNew, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, FlashlightLightObject);
  MURK_FIELD(engine::AudioClipRef, FlashlightSound);  // kept for scene data; the click is the toggle sound
  MURK_FIELD(engine::Ref<engine::AudioSource>, audioSource);
  MURK_FIELD(engine::AudioClipRef, flashlightToggleSound);
  MURK_FIELD(bool, isFlashlightOn) = false;
  MURK_FIELD(float, batteryLevel) = 100;
  MURK_FIELD(float, internalBatteryLevel) = 100;
  MURK_FIELD(float, MAX_BATTERY) = 100;
  MURK_FIELD(float, batteryDrainRate) = 1;  // the player's consumption speed is what drains
  MURK_FIELD(engine::Ref<PlayerController>, playerControl);
  MURK_FIELD(engine::Ref<NewLightFlickering>, flickerController);
  MURK_FIELD(bool, flickering) = false;

  // The low-battery flicker runs at or below this much charge.
  static constexpr float kLowBattery = 15;

  void LocalToggleFlashlight();
  MURK_OP(LocalToggleFlashlight)
  void DrainBattery();
  MURK_OP(DrainBattery)
  void AddBattery();
  MURK_OP(AddBattery)

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void ShowLight(bool on);
  void Click();
};

// Keeps its offset from the camera and turns after it a little late. One holder lives per
// play-through; copies met later destroy themselves.
class OffsetFlashlight : public engine::Component {
  MURK_COMPONENT(OffsetFlashlight, engine::Component)
 public:
  MURK_FIELD(engine::Vec3, vecOffset);
  MURK_FIELD(engine::Ref<engine::GameObject>, goFollow);
  MURK_FIELD(float, speed) = 3;
  // Weak, so a holder destroyed with its play-through reads as none.
  static inline engine::Ref<OffsetFlashlight> _instance;

  // The live holder, looked up in the scene when none is registered.
  static OffsetFlashlight* Instance();

  void Awake() override;
  void Start() override;
  void Update() override;
};

// The flashlight lying in the level: using it gives the player the flashlight button.
class GetFlash : public engine::Component {
  MURK_COMPONENT(GetFlash, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::Button>, playerInteract);

  void Interaction();
  MURK_OP(Interaction)
  void GetFlashlight();
  MURK_OP(GetFlashlight)

  void Awake() override;
  void Start() override;
};
