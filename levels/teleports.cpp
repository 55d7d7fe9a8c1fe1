/*
 * Handles two triggers that act only on colliders with the player's tag. One loads the scene named
 * in sceneToLoadName if it exists, or else shows a tip and leaves the player in place. The other
 * copies the position and rotation of elevatorPlace to the player within the current scene.
 */
#include "levels/teleports.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/scene/scene_manager.h"
#include "levels/level_catalogue.h"
#include "play/game_controll.h"
#include "play/player_controller.h"

MURK_REGISTER(Level2Teleport)
MURK_REGISTER(TeleportToElevator)

using engine::Log;

void Level2Teleport::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  if (!DestinationExists(sceneToLoadName)) {
    // The run level may not be built yet: the player stays where he is and is told.
    Log::Warning("Level2Teleport: no scene '{}' in this build; the player stays", sceneToLoadName);
    if (auto* gc = engine::FindObjectOfType<GameControll>()) {
      // The text goes in before ShowTip, which is called without arguments.
      gc->tipToShow = NotOpenYetMessage(sceneToLoadName);
      gc->ShowTip();
    }
    return;
  }
  engine::SceneManager::LoadScene(sceneToLoadName);
}

void TeleportToElevator::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  Log::Message("Player entered the trigger area.");
  if (!other->gameObject()->GetComponent<PlayerController>()) {
    Log::Error("PlayerController script not found on the colliding object.");
    return;
  }
  Log::Message("PlayerController found on the colliding object.");
  engine::GameObject* place = elevatorPlace.Require("TeleportToElevator.elevatorPlace");
  // Without a place the player keeps his position, though the two messages above are already
  // logged.
  if (!place) return;
  other->gameObject()->transform().SetPositionAndRotation(place->transform().position(), place->transform().rotation());
  Log::Message("Player teleported to the elevator position.");
}
