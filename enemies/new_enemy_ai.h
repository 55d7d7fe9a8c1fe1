#pragma once
// The roaming hunters (Partygoer, Hound, Duller, SkinStealer): idle, walk the enemy waypoints, see
// the player through the front sensor, stand and scream while anger builds, run at him and bite.
// Three timed sequences live as long as the monster: perception, the AI loop and the idle voice.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/packages/head_look.h"
#include "engine/packages/line_of_sight_sensor.h"
#include "engine/scene/game_object.h"

class NewEnemyAi : public engine::Component {
  MURK_COMPONENT(NewEnemyAi, engine::Component)
 public:
  MURK_NESTED_ENUM(EnemyType, Partygoer, Hound, Duller, SkinStealer)
  MURK_NESTED_ENUM(State, Idle, Patrol, Chase, Screaming)

  MURK_FIELD(EnemyType, selectedEnemyType) = EnemyType::Partygoer;
  // The state the AI loop serves; readable by scripts, written only by the brain itself.
  MURK_FIELD(State, currentState) = State::Idle;
  MURK_FIELD(engine::Ref<engine::NavMeshAgent>, agent);
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, waypoints);  // live transforms
  MURK_FIELD(int, currentWaypointIndex) = 0;
  MURK_FIELD(float, idleTime) = 0;
  MURK_FIELD(float, currentIdleTime) = 0;
  MURK_FIELD(engine::Ref<engine::GameObject>, currentPlayerToChase);
  MURK_FIELD(float, currentPlayerDistance) = 2;  // bite reach, strictly nearer
  MURK_FIELD(float, anger) = 0;
  MURK_FIELD(bool, isAttacking) = false;
  MURK_FIELD(engine::Ref<engine::AudioSource>, screamAudioSource);
  MURK_FIELD(engine::Ref<engine::AudioSource>, voiceAS);     // bites
  MURK_FIELD(engine::Ref<engine::AudioSource>, chaseAS);     // chase music
  MURK_FIELD(engine::Ref<engine::AudioSource>, talkOnlyAS);  // idle voice
  MURK_FIELD(engine::AudioClipRef, screamAudio);
  MURK_FIELD(engine::AudioClipRef, chaseAudio);
  MURK_FIELD(engine::AudioClipRef, attackAudio);
  MURK_FIELD(std::vector<engine::AudioClipRef>, enemyVoice);
  MURK_FIELD(bool, screaming) = false;
  MURK_FIELD(bool, chaseSound) = false;
  MURK_FIELD(engine::Ref<engine::LineOfSightSensor>, sensor_Front);
  MURK_FIELD(engine::Ref<engine::LineOfSightSensor>, sensor_Back);  // declared in the scenes, never read
  MURK_FIELD(float, speed) = 0;
  MURK_FIELD(float, runSpeed) = 0;
  MURK_FIELD(float, angerPerSecond) = 7;
  MURK_FIELD(engine::Ref<engine::Animator>, anim);
  MURK_FIELD(engine::Ref<engine::HeadLook>, lookAnimatorComp);
  MURK_FIELD(float, timePlayerNotSeen) = 0;
  MURK_FIELD(float, timeUntilPlayerLost) = 10;
  MURK_FIELD(engine::Vec3, forcedDestination);
  MURK_FIELD(bool, isForcedPatrol) = false;

  void SetWaypoints();
  MURK_OP(SetWaypoints)
  // Damage of one bite for the stored "Difficulty"; 0 (and an error) for an unknown one.
  int GetAttackStrength();
  MURK_OP(GetAttackStrength)
  void Set_Idle();
  MURK_OP(Set_Idle)
  void Set_Patrol();
  MURK_OP(Set_Patrol)
  void UpdateState_Idle();
  void UpdateState_Patrol();
  void ScreamingBehavior();
  void ChaseBehavior();
  void Attack();
  MURK_OP(Attack)
  engine::Task BiteDelay();
  void DamagePlayer(int damage);
  MURK_OP(DamagePlayer)
  void ForceGoToPosition(engine::Vec3 destination);
  MURK_OP(ForceGoToPosition)

  void ScreamSoundStart();
  MURK_OP(ScreamSoundStart)
  void ScreamSoundStop();
  MURK_OP(ScreamSoundStop)
  void ChaseAudioStart();
  MURK_OP(ChaseAudioStart)
  void ChaseAudioStop();
  MURK_OP(ChaseAudioStop)
  void PlayAttackAudio();
  MURK_OP(PlayAttackAudio)
  void BarkStart();
  MURK_OP(BarkStart)
  void BarkStop();
  MURK_OP(BarkStop)
  void TalkVoice_RPC();
  MURK_OP(TalkVoice_RPC)
  void RPC_ScreamSoundStart();
  MURK_OP(RPC_ScreamSoundStart)
  void RPC_ScreamSoundStop();
  MURK_OP(RPC_ScreamSoundStop)
  void RPC_ChaseAudioStart();
  MURK_OP(RPC_ChaseAudioStart)
  void RPC_ChaseAudioStop();
  MURK_OP(RPC_ChaseAudioStop)
  void RPC_PlayAttackAudio();
  MURK_OP(RPC_PlayAttackAudio)

  void Awake() override;
  void Start() override;

 private:
  engine::Task EnemyPerception();
  engine::Task UpdateAI();
  engine::Task RandomAudioBehavior();
  // The waypoint's position; false (warned once) when there is none to walk to.
  bool WaypointPosition(int index, engine::Vec3& out);
  void HeadFollow(engine::GameObject* target);
  void SetWalking(bool on);
  void HeadFor(engine::Vec3 destination);
  // Drops the target and calms down: scream off, idle (which stops the chase music); the agent
  // stays as it was, so a monster stopped by its scream waits there for its next patrol.
  void LetGo();
  bool warnedNoWaypoints_ = false;
  bool hasRequested_ = false;
  engine::Vec3 requested_{};  // the patrol destination last given to the agent
};
