/*
 * Sends a monster after the player and kills him on touch; a second component carries a trigger
 * along with an enemy and disturbs the player's view while he is inside it. Duller's Update asks
 * the agent for a path and remembers the target in asked_ and hasAsked_, so that it asks again
 * only when needed. LightControllerEnemy relies on enter and exit coming in pairs: one starts the
 * flicker, the other restores the screen.
 */
#include "enemies/duller.h"

#include "core/tags.h"
#include "enemies/smiler.h"
#include "engine/base/log.h"
#include "engine/packages/localization_terms.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "play/game_controll.h"
#include "play/player_controller.h"

MURK_REGISTER(Duller)
MURK_REGISTER(LightControllerEnemy)

namespace {
// The player moves a little every frame; the path is asked again only when he has gone this far.
constexpr float kRepathDistance = 0.25f;
}  // namespace

void Duller::Awake() {
  agent_ = GetComponent<engine::NavMeshAgent>();
  if (!player) player = engine::GameObject::FindWithTag(Tags::Player);
  if (!gameController) gameController = engine::GameObject::FindWithTag(Tags::GameController);
}

void Duller::Update() {
  if (!player) player = engine::GameObject::FindWithTag(Tags::Player);
  engine::NavMeshAgent* agent = agent_.Get();
  engine::GameObject* p = player.Get();
  // A dying player scatters the monsters and switches their agents off until he is revived.
  if (!agent || !p || !agent->isActiveAndEnabled()) {
    // Forgetting the request makes the monster ask again as soon as its agent is back, even if the
    // player has not moved.
    hasAsked_ = false;
    return;
  }
  engine::Vec3 at = p->transform().position();
  // Measured from the last place asked for, not from the last frame, so slow steps add up: asked
  // at x = 10, a player at 10.2 changes nothing, at 10.3 he does.
  if (hasAsked_ && (at - asked_).Length() < kRepathDistance) return;
  // A refused request leaves hasAsked_ false and is tried again in the next frame.
  hasAsked_ = agent->SetDestination(at);
  asked_ = at;
}

void Duller::OnTriggerEnter(engine::Collider* other) {
  PlayerController* p = other ? LivingPlayerOf(other->gameObject()) : nullptr;
  if (!p) return;
  p->SmilerDeath();
  if (engine::GameObject* body = duller.Get()) body->SetActive(false);
}

void Duller::RunFeedback() {
  if (!gameController) gameController = engine::GameObject::FindWithTag(Tags::GameController);
  GameControll* gc = engine::ComponentOf<GameControll>(gameController);
  if (!gc) {
    engine::Log::Warning("Duller: no game controller for the chase tip");
    return;
  }
  // Without a translation the tip shows the key itself.
  gc->tipToShow = engine::LocalizationTerms::Translate("Level2Chase").value_or("Level2Chase");
  gc->ShowTip(1, 2);
}

void LightControllerEnemy::Awake() { lensTest_ = engine::FindObjectOfType<LensTest>(); }

void LightControllerEnemy::Update() {
  if (engine::GameObject* e = enemyGO.Get()) transform().SetPosition(e->transform().position());
}

void LightControllerEnemy::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  if (LensTest* lens = lensTest_.Get()) lens->FlickerLights();
}

void LightControllerEnemy::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  if (LensTest* lens = lensTest_.Get()) lens->NormalScreen();
}
