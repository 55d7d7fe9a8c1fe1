#pragma once
// The scripted chase: the pursuers are not thinking monsters but bodies on paths keyed in their
// animations. The manager only decides when each leaves its waiting pose; the volumes set it off.
#include "atmosphere/footsteps.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"

class RunForYourLifeLevelManager : public engine::Component {
  MURK_COMPONENT(RunForYourLifeLevelManager, engine::Component)
 public:
  static constexpr const char* kStartedParameter = "EnemyStarted";
  static constexpr float kScreamLead = 1.5f;   // the main pursuer screams this long before it moves
  static constexpr float kSpawnDelay = 0.5f;   // then the one at the start area follows

  MURK_FIELD(int, levelState) = 0;  // 0 waiting, 1 the chase is on
  MURK_FIELD(bool, enemyStarted) = false;
  MURK_FIELD(bool, spawnPlayersKilled) = false;
  MURK_FIELD(engine::Ref<engine::Animator>, enemyAnimator);
  MURK_FIELD(engine::Ref<engine::AudioSource>, enemyAS);
  MURK_FIELD(engine::AudioClipRef, enemyScream);
  MURK_FIELD(engine::Ref<FootStepAuto>, footstepMain);
  MURK_FIELD(engine::Ref<engine::GameObject>, sirenSounds);
  MURK_FIELD(engine::Ref<engine::Animator>, spawnEnemyAnimator);
  MURK_FIELD(engine::Ref<engine::AudioSource>, spawnEnemyAS);
  MURK_FIELD(engine::AudioClipRef, spawnEnemyScream);
  MURK_FIELD(engine::Ref<FootStepAuto>, footstepSpawn);
  MURK_FIELD(engine::Ref<engine::Animator>, subEnemyAnimator);

  void StartLevelRun();
  MURK_OP(StartLevelRun)
  void KillSpawnPlayers();
  MURK_OP(KillSpawnPlayers)
  void ActivateSubEnemy();
  MURK_OP(ActivateSubEnemy)

 private:
  engine::Task ChaseSequence();
  static void Scream(engine::Ref<engine::AudioSource>& source, const engine::AudioClipRef& clip, const char* what);
  static void Run(engine::Ref<engine::Animator>& animator, const char* what);
  static void Footsteps(engine::Ref<FootStepAuto>& footsteps, const char* what);
};

class StartLevelRun : public engine::Component {
  MURK_COMPONENT(StartLevelRun, engine::Component)
 public:
  MURK_FIELD(bool, isSubEnemyCollider) = false;
  MURK_FIELD(engine::Ref<RunForYourLifeLevelManager>, levelManager);

  void ActivateLevel_RPC();
  MURK_OP(ActivateLevel_RPC)
  void ActivateSubEnemy_RPC();
  MURK_OP(ActivateSubEnemy_RPC)

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
};
