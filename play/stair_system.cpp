/*
 * Offers a button while the player is in the trigger and moves him to positionToGo when it is
 * pressed. OnTriggerEnter picks the button by upOrDown and binds it to this volume's
 * ChangePosition; OnTriggerExit hides the player's two stair buttons. The player reference is
 * looked up in Awake and again on entry if it is still empty.
 */
#include "play/stair_system.h"

#include "core/tags.h"
#include "enemies/enemy_interact_point.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"
#include "play/game_controll.h"
#include "play/player_controller.h"

MURK_REGISTER(StairSystem)

void StairSystem::Awake() { player = engine::GameObject::FindWithTag(Tags::Player); }

void StairSystem::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  // A volume created before the player (who arrives from the previous level) finds him now.
  if (!player) player = engine::GameObject::FindWithTag(Tags::Player);
  PlayerController* pc = engine::ComponentOf<PlayerController>(player);
  // For 1 and 2 the player's own button replaces teleportButton, so the binding below serves all
  // cases. Other values use the button already assigned, which is not activated here.
  if (upOrDown == 1 || upOrDown == 2) {
    if (!pc) {
      player.Require("StairSystem.player");
      return;
    }
    engine::Button* b = (upOrDown == 1 ? pc->upStair : pc->downStair).Require("StairSystem stair button");
    if (!b) return;
    b->gameObject()->SetActive(true);
    teleportButton = b;
  }
  engine::Button* button = teleportButton.Require("StairSystem.teleportButton");
  if (!button) return;
  // Stair volumes can share the player's buttons: without this, a press would also run
  // ChangePosition of volumes entered earlier, or run this one twice after a second entry.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([self = engine::Ref<StairSystem>(this)] {
    if (StairSystem* s = self.Get()) s->ChangePosition();
  });
}

void StairSystem::OnTriggerExit(engine::Collider* other) {
  PlayerController* pc = engine::ComponentOf<PlayerController>(player);
  if (!pc) return;
  if (engine::Button* b = pc->downStair.Get()) b->gameObject()->SetActive(false);
  if (engine::Button* b = pc->upStair.Get()) b->gameObject()->SetActive(false);
}

void StairSystem::ChangePosition() {
  engine::GameObject* p = player.Require("StairSystem.player");
  PlayerController* pc = p ? p->GetComponent<PlayerController>() : nullptr;
  engine::GameObject* to = positionToGo.Require("StairSystem.positionToGo");
  if (!pc || !to) return;
  // A crouched player is moved only where crouchStair is set; otherwise the press does nothing.
  if (!pc->crouch) {
    pc->SetCrouch();
    p->transform().SetPosition(to->transform().position());
  } else if (crouchStair) {
    p->transform().SetPosition(to->transform().position());
    pc->SetCrouch();
  }
}
