#pragma once
// A keyboard door: E pressed inside its volume swings it open by DoorOpenAngle about its y axis (or
// back shut), easing there; a prompt reads "Open E" or "Close E" while the player stands in the volume.
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

class DoorSCRIPTT : public engine::Component {
  MURK_COMPONENT(DoorSCRIPTT, engine::Component)
 public:
  MURK_FIELD(bool, trig) = false;
  MURK_FIELD(bool, open) = false;
  MURK_FIELD(float, smooth) = 2;
  MURK_FIELD(float, DoorOpenAngle) = 90;
  MURK_FIELD(engine::Vec3, defaulRot);  // closed Euler angles
  MURK_FIELD(engine::Vec3, openRot);    // open Euler angles
  MURK_FIELD(engine::Ref<engine::Text>, txt);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};
