/*
 * Switches one monster between hunting and being gone. Start looks up the agent, the player and
 * the renderers once; Update then picks a state every frame and applies it again even when nothing
 * changed. Both states go through SetBodyShown, and with no player controller Update leaves the
 * current one standing.
 */
#include "enemies/enemy_ai.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"
#include "play/game_controll.h"
#include "play/player_controller.h"

using engine::Log;

MURK_REGISTER(EnemyAI)

void EnemyAI::Start() {
  agent = GetComponent<engine::NavMeshAgent>();
  if (engine::GameObject* p = engine::GameObject::FindWithTag(Tags::Player)) {
    playerObject = p;
    playerController = p->GetComponent<PlayerController>();
  }
  enemyRenderers.clear();
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) enemyRenderers.emplace_back(r);
}

void EnemyAI::Update() {
  PlayerController* p = playerController.Get();
  if (!p) return;
  Log::Message("Player locked by dying: {}", p->lockedByDying ? "True" : "False");
  engine::SkyTimeOfDay* clock = dayNightManager.Get();
  if (!clock && !warnedClock_) {
    warnedClock_ = true;
    Log::Warning("Night hunter '{}' has no day-night clock; it stays away as by day", name());
  }
  if (p->lockedByDying || !clock || !clock->IsNight()) {
    DisableEnemy();
    return;
  }
  // The agent has to be on before it is asked for its mesh and given a destination, as a day spent
  // in DisableEnemy left it off.
  EnableEnemy();
  engine::NavMeshAgent* nav = agent.Get();
  if (nav && nav->isOnNavMesh) nav->SetDestination(p->transform().position());
}

// Switches components and not the object itself, so Update keeps running and can bring the body
// back at nightfall.
void EnemyAI::SetBodyShown(bool on) {
  for (const auto& r : enemyRenderers)
    if (engine::Renderer* renderer = r.Get()) renderer->SetEnabled(on);
  if (auto* body = GetComponent<engine::Collider>()) body->SetEnabled(on);
}

void EnemyAI::DisableEnemy() {
  Log::Message("Disabling enemy...");
  if (engine::NavMeshAgent* nav = agent.Get()) nav->SetEnabled(false);
  SetBodyShown(false);
}

void EnemyAI::EnableEnemy() {
  Log::Message("Enabling enemy...");
  SetBodyShown(true);
  if (engine::NavMeshAgent* nav = agent.Get()) nav->SetEnabled(true);
}

void EnemyAI::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->gameObject()->CompareTag(Tags::Player)) return;
  if (PlayerController* p = playerController.Get()) p->SmilerDeath();
}
