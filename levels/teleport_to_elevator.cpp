/*
 * Puts the player at the position and rotation of elevatorPlace when he enters the trigger,
 * provided the collider has the player's tag, its object has a PlayerController and the place is
 * assigned.
 */
#include "levels/teleport_to_elevator.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "play/player_controller.h"

MURK_REGISTER(TeleportToElevator)

using engine::Log;

void TeleportToElevator::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  Log::Message("Player entered the trigger area.");
  // The tag alone is not enough: a tagged object without the controller is logged and not moved.
  if (!other->gameObject()->GetComponent<PlayerController>()) {
    Log::Error("PlayerController script not found on the colliding object.");
    return;
  }
  Log::Message("PlayerController found on the colliding object.");
  engine::GameObject* place = elevatorPlace.Require("TeleportToElevator.elevatorPlace");
  if (!place) return;
  other->gameObject()->transform().SetPositionAndRotation(place->transform().position(), place->transform().rotation());
  Log::Message("Player teleported to the elevator position.");
}
