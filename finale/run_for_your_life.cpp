/*
 * Sets off a scripted chase when the player walks into a trigger volume. The volume hands the
 * event to the manager, which either starts the timed main sequence as a coroutine or releases the
 * sub enemy at once, as the volume's isSubEnemyCollider decides. The main sequence ends by
 * releasing the pursuer at the start area. Actors are started through small helpers that skip a
 * reference they cannot resolve, so one gap in the scene does not stop the rest.
 */
#include "finale/run_for_your_life.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

MURK_REGISTER(RunForYourLifeLevelManager)
MURK_REGISTER(StartLevelRun)

// ---- RunForYourLifeLevelManager ----------------------------------------------------------------

void RunForYourLifeLevelManager::StartLevelRun() { StartCoroutine(ChaseSequence(), "ChaseSequence"); }

void RunForYourLifeLevelManager::Scream(engine::Ref<engine::AudioSource>& source, const engine::AudioClipRef& clip,
                                        const char* what) {
  engine::AudioSource* as = source.Require(what);
  if (!as) return;
  as->clip = clip;
  as->Play();
}

// Sets the parameter to true and nothing here sets it back, so a pursuer once released stays
// released.
void RunForYourLifeLevelManager::Run(engine::Ref<engine::Animator>& animator, const char* what) {
  if (engine::Animator* a = animator.Require(what)) a->SetBool(kStartedParameter, true);
}

void RunForYourLifeLevelManager::Footsteps(engine::Ref<FootStepAuto>& footsteps, const char* what) {
  if (FootStepAuto* f = footsteps.Require(what)) f->SetEnabled(true);
}

// Counted from the start: the scream at 0 s, the main pursuer and the sirens at 1.5 s, the
// start-area pursuer at 1.5 + 0.5 = 2 s.
engine::Task RunForYourLifeLevelManager::ChaseSequence() {
  Scream(enemyAS, enemyScream, "RunForYourLifeLevelManager.enemyAS");
  co_await engine::Wait(kScreamLead);
  Footsteps(footstepMain, "RunForYourLifeLevelManager.footstepMain");
  Run(enemyAnimator, "RunForYourLifeLevelManager.enemyAnimator");
  if (engine::GameObject* sirens = sirenSounds.Require("RunForYourLifeLevelManager.sirenSounds")) sirens->SetActive(true);
  // Both values change after the scream lead, so for the first 1.5 seconds levelState still reads
  // 0.
  levelState = 1;
  enemyStarted = true;
  co_await engine::Wait(kSpawnDelay);
  KillSpawnPlayers();
}

void RunForYourLifeLevelManager::KillSpawnPlayers() {
  Scream(spawnEnemyAS, spawnEnemyScream, "RunForYourLifeLevelManager.spawnEnemyAS");
  Footsteps(footstepSpawn, "RunForYourLifeLevelManager.footstepSpawn");
  Run(spawnEnemyAnimator, "RunForYourLifeLevelManager.spawnEnemyAnimator");
  spawnPlayersKilled = true;
}

void RunForYourLifeLevelManager::ActivateSubEnemy() {
  Run(subEnemyAnimator, "RunForYourLifeLevelManager.subEnemyAnimator");
}

// ---- StartLevelRun -----------------------------------------------------------------------------

void StartLevelRun::Awake() {
  if (!levelManager) levelManager = engine::FindObjectOfType<RunForYourLifeLevelManager>();
}

void StartLevelRun::ActivateLevel_RPC() {
  if (RunForYourLifeLevelManager* m = levelManager.Require("StartLevelRun.levelManager")) m->StartLevelRun();
}

void StartLevelRun::ActivateSubEnemy_RPC() {
  if (RunForYourLifeLevelManager* m = levelManager.Require("StartLevelRun.levelManager")) m->ActivateSubEnemy();
}

void StartLevelRun::OnTriggerEnter(engine::Collider* other) {
  // Tests the tag of the entering collider itself; a collider on an untagged child of the player
  // does not set the volume off.
  if (!other || !other->CompareTag(Tags::Player)) return;
  if (isSubEnemyCollider) ActivateSubEnemy_RPC();
  else ActivateLevel_RPC();
  // Fires once: the volume's own collider goes off.
  for (engine::Collider* c : gameObject()->GetComponents<engine::Collider>()) c->SetEnabled(false);
}
