#include "levels/pool_rooms_puzzle.h"

#include "core/tags.h"
#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/reflection_codecs.h"
#include "levels/pool_binding.h"

MURK_REGISTER(PoolRoomsPuzzle)
MURK_REGISTER(Pipe)

int PoolRoomsPuzzle::valvesOpen = 0;
int PoolRoomsPuzzle::countedScene_ = 0;

void SwitchOn(engine::AudioSource* source) {
  if (!source) return;
  source->SetEnabled(true);
  if (!source->isPlaying()) source->Play();
}

namespace {
void FireOwnTrigger(engine::GameObject* go, const char* trigger) {
  if (auto* a = go->GetComponent<engine::Animator>()) a->SetTrigger(trigger);
}
}  // namespace

// The count is kept for one visit: left over from an earlier visit in the same run, the stair
// would never open again (it opens at exactly four). A level that is only built to be checked never
// starts, so it cannot reset the count of the level being played.
void PoolRoomsPuzzle::Start() {
  if (pool::NewVisit(gameObject(), countedScene_)) valvesOpen = 0;
  FindPartners();
}

void PoolRoomsPuzzle::FindPartners() {
  engine::GameObject* p = pool::FindPlayer(player);
  if (!pickUP) pickUP = pool::InteractButtonOf(p);
}

void PoolRoomsPuzzle::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  if (hasBeenSpun || !gameObject()->GetComponent<engine::MeshRenderer>()) return;
  FindPartners();
  pool::OfferInteract(pickUP.Require("PoolRoomsPuzzle.pickUP"), [self = engine::Ref<PoolRoomsPuzzle>(this)] {
    if (PoolRoomsPuzzle* v = self.Get()) v->SpinValve();
  });
}

// Only the player's leaving takes the button: a monster or a prop passing through would otherwise
// strip the button the player is using.
void PoolRoomsPuzzle::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  pool::WithdrawInteract(pickUP.Get());
}

void PoolRoomsPuzzle::SpinValve() {
  if (hasBeenSpun) return;
  if (pool::NewVisit(gameObject(), countedScene_)) valvesOpen = 0;
  if (engine::GameObject* w = water.Require("PoolRoomsPuzzle.water")) {
    engine::Vec3 p = w->transform().position();
    w->transform().SetPosition({p.x, p.y - moveDistance, p.z});
  }
  FireOwnTrigger(gameObject(), "Pipe");
  SwitchOn(pipeAS.Require("PoolRoomsPuzzle.pipeAS"));
  ++valvesOpen;
  if (engine::Collider* c = colliderValve.Get()) c->SetEnabled(false);
  pool::HideInteract(pickUP.Get());
  hasBeenSpun = true;
  engine::Log::Message("Valve '{}' turned: {} of {}", gameObject()->name, valvesOpen, kValvesToOpen);
  if (valvesOpen == kValvesToOpen)
    if (engine::Collider* stair = stairCollider.Require("PoolRoomsPuzzle.stairCollider")) stair->SetEnabled(true);
}

void Pipe::Awake() { pool::FindPlayer(player); }

void Pipe::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  engine::Button* b = pool::InteractButtonOf(pool::FindPlayer(player));
  if (!b) {
    engine::Log::Warning("Pipe '{}': the player has no interact button", gameObject()->name);
    return;
  }
  pool::OfferInteract(b, [self = engine::Ref<Pipe>(this)] {
    if (Pipe* p = self.Get()) p->PipeEvent();
  });
}

void Pipe::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  pool::WithdrawInteract(pool::InteractButtonOf(player.Get()));
}

void Pipe::PipeEvent() {
  FireOwnTrigger(gameObject(), "Pipe");
  SwitchOn(pipeAS.Require("Pipe.pipeAS"));
  if (engine::GameObject* s = smoke.Get()) s->SetActive(false);
}
