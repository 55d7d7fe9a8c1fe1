#pragma once
// Scene-wired calls when this object is switched on or off: the monster let out of its cell opens
// the cell's shutter, and is sent back to the cell each time it is let out again.
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"

class ActivationEvents : public engine::Component {
  MURK_COMPONENT(ActivationEvents, engine::Component)
 public:
  MURK_FIELD(engine::EventList, onActivated);
  MURK_FIELD(engine::EventList, onDeactivated);
  MURK_FIELD(bool, returnHome) = false;  // each activation starts from where the scene put it

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Vec3 home_;
  engine::Quat homeRotation_;
};
