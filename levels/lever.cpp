/*
 * Counts lowered levers and unlocks the door when the last one goes down. Entering a lever's
 * trigger offers the interact button, whose press calls LeverLower. The counts are static, shared
 * by all levers, and belong to one visit of one scene.
 */
#include "levels/lever.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/physics/collider_components.h"
#include "engine/render/renderer.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "levels/pool_binding.h"

MURK_REGISTER(Lever)
MURK_REGISTER(LeverPuzzle)

int Lever::Lowered = 0;
int Lever::totalLevers = 0;
int Lever::countedScene_ = 0;

// Left over from an earlier visit, the count would open the door after the first lever. A level
// only built to be checked never starts and leaves the played level's count alone.
void Lever::Start() {
  if (pool::NewVisit(gameObject(), countedScene_)) Lowered = 0;
  int n = 0;
  // Every lever recounts on start and arrives at the total itself, so their starting order doesn't
  // matter. Levers of other loaded scenes are left out.
  for (Lever* l : engine::FindObjectsOfType<Lever>(true))
    if (l->gameObject()->scene() == gameObject()->scene()) ++n;
  totalLevers = n;
  FindPartners();
}

void Lever::FindPartners() {
  engine::GameObject* p = pool::FindPlayer(player);
  // Only empty references are filled, so a button or animator already assigned is kept.
  if (!pickUP) pickUP = pool::InteractButtonOf(p);
  if (!doorAnimator)
    if (engine::GameObject* door = LockedDoor.Get()) doorAnimator = door->GetComponentInChildren<engine::Animator>(true);
}

void Lever::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player) || isLowered) return;
  // Looked up again because the button may not have been found at Start.
  FindPartners();
  pool::OfferInteract(pickUP.Require("Lever.pickUP"), [self = engine::Ref<Lever>(this)] {
    if (Lever* l = self.Get()) l->LeverLower();
  });
}

void Lever::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  pool::WithdrawInteract(pickUP.Get());
}

void Lever::LeverLower() {
  if (isLowered) return;
  if (pool::NewVisit(gameObject(), countedScene_)) Lowered = 0;
  // Set before counting, so a second press can't count the same lever again.
  isLowered = true;
  if (auto* a = gameObject()->GetComponentInChildren<engine::Animator>(true)) a->SetInteger("Lever", 1);
  if (engine::GameObject* lamp = IndicatorLight.Require("Lever.IndicatorLight"))
    if (auto* mesh = lamp->GetComponent<engine::MeshRenderer>(); mesh && newMaterial) mesh->SetMaterial(newMaterial);
  ++Lowered;
  engine::Log::Message("Lever '{}' lowered: {} of {}", gameObject()->name, Lowered, totalLevers);
  // The count already includes this lever: with three levers, the third makes it 3 of 3 and the
  // door unlocks.
  if (Lowered >= totalLevers) {
    if (engine::Animator* a = doorAnimator.Require("Lever.doorAnimator")) a->SetInteger("Locked", 1);
    if (engine::GameObject* door = LockedDoor.Require("Lever.LockedDoor"))
      if (auto* c = door->GetComponent<engine::Collider>()) c->SetEnabled(false);
  }
  if (engine::AudioSource* s = audioLever.Get()) s->Play();
  if (auto* c = gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(false);
  // Hidden directly, so the button's removal doesn't depend on OnTriggerExit, now that the
  // collider is off.
  pool::HideInteract(pickUP.Get());
}
