#pragma once
// One approach volume of an automatic door. It counts the players and monsters inside by their
// colliders: the door hears the entry of the first and the exit of the last. An exit counts for a
// collider that came in, whatever its tag is now, so a player who hides (and loses his tag and his
// capsule) inside the volume does not keep the door open.
#include <vector>

#include "engine/scene/game_object.h"

class AutomaticDoor;

class DoorTrigger : public engine::Component {
  MURK_COMPONENT(DoorTrigger, engine::Component)
 public:
  MURK_FIELD(int, triggerID) = 0;  // 0 side A, 1 side B
  MURK_FIELD(engine::Ref<AutomaticDoor>, m_automaticDoor);
  MURK_FIELD(bool, m_actorOnTrigger) = false;

  int ActorCount() const { return static_cast<int>(inside_.size()); }

  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnDisable() override;

 private:
  std::vector<int> inside_;  // instance ids of the actors' colliders
};
