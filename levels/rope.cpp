/*
 * One component serves both the spot where a rope lies and the spot where it is used, and the
 * controller's hasRope tells which action the interact button gets on entry. Taking the rope sets
 * that flag and shows the climb-down spot; descending moves the player and clears it. RopeSpawer
 * separately activates one of its listed spots at start.
 */
#include "levels/rope.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/ui/button.h"
#include "levels/pool_binding.h"
#include "play/player_controller.h"

MURK_REGISTER(rope)
MURK_REGISTER(RopeSpawer)

void rope::Awake() {
  if (!controlGAME) controlGAME = engine::GameObject::FindWithTag(Tags::GameController);
  pool::FindPlayer(player);
}

void rope::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  engine::GameObject* p = pool::FindPlayer(player);
  PlayerController* pc = pool::ControllerOf(p);
  engine::Button* b = pc ? pc->interactBT.Get() : nullptr;
  if (!b) {
    engine::Log::Warning("rope '{}': the player has no interact button", gameObject()->name);
    return;
  }
  // Read on entry and carried in the listener, so a press performs the action chosen then, even if
  // hasRope has changed since.
  bool down = pc->hasRope;
  pool::OfferInteract(b, [self = engine::Ref<rope>(this), down] {
    if (rope* r = self.Get()) down ? r->DownRope() : r->Getrope();
  });
}

void rope::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  pool::WithdrawInteract(pool::InteractButtonOf(player.Get()));
}

void rope::Getrope() {
  PlayerController* pc = pool::ControllerOf(pool::FindPlayer(player));
  if (!pc) {
    player.Require("rope.player");
    return;
  }
  if (engine::GameObject* lying = ropeObject.Get()) lying->SetActive(false);
  if (engine::GameObject* carried = pc->rope.Get()) carried->SetActive(true);
  // From here on, entering a rope spot offers the descent instead of another rope.
  pc->hasRope = true;
  pool::HideInteract(pc->interactBT.Get());
  if (engine::BoxCollider* tip = ropeFeedback.Get()) tip->SetEnabled(false);
  // Usually a different object from this one, linked by reference; a spot without such a link just
  // skips the step.
  if (engine::GameObject* spot = ropeDown.Get()) spot->SetActive(true);
}

void rope::DownRope() {
  PlayerController* pc = pool::ControllerOf(pool::FindPlayer(player));
  if (!pc) {
    player.Require("rope.player");
    return;
  }
  pool::HideInteract(pc->interactBT.Get());
  if (engine::GameObject* to = goToRope.Require("rope.goToRope")) pc->transform().SetPosition(to->transform().position());
  pc->hasRope = false;
  if (engine::GameObject* carried = pc->rope.Get()) carried->SetActive(false);
}

void RopeSpawer::Start() {
  // Must come before the draw, since an empty list has no valid index.
  if (doorsToSpawn.empty()) {
    engine::Log::Warning("RopeSpawer '{}' has no rope spots; no rope is laid", gameObject()->name);
    return;
  }
  // The index relies on the upper bound being left out: three spots give 0, 1 or 2.
  int pick = engine::Random::Range(0, static_cast<int>(doorsToSpawn.size()));
  if (engine::GameObject* spot = doorsToSpawn[static_cast<size_t>(pick)].Require("RopeSpawer.doorsToSpawn"))
    spot->SetActive(true);
}
