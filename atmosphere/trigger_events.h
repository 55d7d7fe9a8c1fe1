#pragma once
// A volume that raises its scene-wired event the first time the player walks in, and can replay a
// saved state's event for scene scripts.
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"

class TriggerEvents : public engine::Component {
  MURK_COMPONENT(TriggerEvents, engine::Component)
 public:
  MURK_FIELD(engine::EventList, interactEvent);
  MURK_FIELD(bool, activated) = false;
  MURK_FIELD(engine::EventList, OnSaveEvent);

  // Raises OnSaveEvent when the volume has fired already.
  void LoadState();
  MURK_OP(LoadState)

  void OnTriggerEnter(engine::Collider* other) override;
};
