/*
 * Turns collider events into door calls. The ids in inside_ decide what is reported, and
 * m_actorOnTrigger mirrors whether that list has entries.
 */
#include "play/door_trigger.h"

#include <algorithm>

#include "core/tags.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"
#include "play/automatic_door.h"

MURK_REGISTER(DoorTrigger)

void DoorTrigger::OnTriggerEnter(engine::Collider* other) {
  if (!other || !(other->CompareTag(Tags::Player) || other->CompareTag(Tags::Enemy))) return;
  int id = other->GetInstanceID();
  // A repeated entry of one collider must not add its id twice, or a single exit would leave the
  // volume occupied.
  if (std::find(inside_.begin(), inside_.end(), id) != inside_.end()) return;
  inside_.push_back(id);
  m_actorOnTrigger = true;
  // Each new collider is reported; a door that is already open ignores the call.
  if (AutomaticDoor* door = m_automaticDoor.Require("DoorTrigger.m_automaticDoor")) door->ActorEnterOnTrigger(triggerID);
}

void DoorTrigger::OnTriggerExit(engine::Collider* other) {
  if (!other) return;
  auto it = std::find(inside_.begin(), inside_.end(), other->GetInstanceID());
  if (it == inside_.end()) return;
  inside_.erase(it);
  // Updated before the door is told, because ActorExitTrigger reads this flag.
  m_actorOnTrigger = !inside_.empty();
  if (m_actorOnTrigger) return;
  if (AutomaticDoor* door = m_automaticDoor.Get()) door->ActorExitTrigger(triggerID);
}

// A volume switched off forgets who was in it; switched on again it hears fresh entries.
void DoorTrigger::OnDisable() {
  inside_.clear();
  m_actorOnTrigger = false;
}
