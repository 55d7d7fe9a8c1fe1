/*
 * Finds the player by tag in Start, moves it to playerSpawn with that object's rotation, then
 * calls HideLevelScreen on its PlayerController.
 */
#include "play/player_spawner.h"

#include "core/tags.h"
#include "enemies/enemy_interact_point.h"
#include "engine/scene/reflection_codecs.h"
#include "play/game_controll.h"
#include "play/player_controller.h"

MURK_REGISTER(PlayerSpawner)

void PlayerSpawner::Start() {
  player = engine::GameObject::FindWithTag(Tags::Player);
  engine::GameObject* p = player.Require("PlayerSpawner.player");
  engine::GameObject* spawn = playerSpawn.Require("PlayerSpawner.playerSpawn");
  if (!p) return;
  // A missing spawn point skips only the move; the level screen is still hidden.
  if (spawn) p->transform().SetPositionAndRotation(spawn->transform().position(), spawn->transform().rotation());
  if (auto* pc = p->GetComponent<PlayerController>()) pc->HideLevelScreen();
}
