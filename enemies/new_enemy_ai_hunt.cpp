// The hunter's sight, scream, chase and bite.
#include "enemies/new_enemy_ai.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/navigation/navigation.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"
#include "play/player_controller.h"
#include "play/screen_damage.h"

using engine::GameObject;
using engine::Log;
using engine::Ref;

namespace {
constexpr float kAngerToChase = 80;
constexpr float kAngerAfterLostChase = 40;
constexpr float kScreamGiveUp = 30;  // beyond this the scream ends
constexpr float kChaseGiveUp = 70;   // beyond this the chase ends
constexpr double kBiteLands = 0.5, kBiteRecovery = 1.4;

// A player at 0 health lies dying until the game-over panel comes up; he is no prey any more.
bool IsDown(GameObject* go) {
  PlayerController* p = go ? go->GetComponent<PlayerController>() : nullptr;
  if (!p) return false;
  if (p->lockedByDying) return true;
  ScreenDamage* health = p->screenDamage.Get();
  return health && health->CurrentHealth() <= 0;
}
}  // namespace

void NewEnemyAi::LetGo() {
  if (screaming) RPC_ScreamSoundStop();
  if (engine::Animator* an = anim.Get(); an && an->HasParameter("Bark")) an->SetBool("Bark", false);
  currentPlayerToChase.Reset();
  timePlayerNotSeen = 0;
  Set_Idle();
}

engine::Task NewEnemyAi::EnemyPerception() {
  for (;;) {
    engine::LineOfSightSensor* sensor = sensor_Front.Get();
    std::vector<Ref<GameObject>> seen;
    if (sensor)
      for (GameObject* go : sensor->GetDetected())
        if (!IsDown(go)) seen.emplace_back(go);
    if (IsDown(currentPlayerToChase.Get())) {
      // Bites stop with the player's death; after a revive it has to find him again.
      LetGo();
    } else if (!seen.empty()) {
      timePlayerNotSeen = 0;
      for (const Ref<GameObject>& r : seen) {
        if (currentPlayerToChase) continue;  // a held target is never swapped
        GameObject* go = r.Get();
        if (!go) continue;
        currentPlayerToChase = go;
        if (currentState != State::Screaming) currentState = State::Screaming;
        co_await engine::NextFrame();
      }
    } else if (currentPlayerToChase) {
      timePlayerNotSeen += engine::Time::deltaTime();
      // A scream cut short by the loss stops too, or its loop would follow the idle monster about.
      if (timePlayerNotSeen >= timeUntilPlayerLost) LetGo();
    }
    co_await engine::NextFrame();
  }
}

void NewEnemyAi::ScreamingBehavior() {
  if (!screaming) {
    RPC_ScreamSoundStart();
    screaming = true;
  }
  GameObject* target = currentPlayerToChase.Get();
  HeadFollow(target);
  engine::NavMeshAgent* a = agent.Require("NewEnemyAi.agent");
  if (a) a->Stop();
  anger += engine::Time::deltaTime() * angerPerSecond;
  if (engine::Animator* an = anim.Require("NewEnemyAi.anim")) an->SetBool("Bark", true);
  // A target that is gone counts as out of reach.
  if (!target || engine::Distance(transform().position(), target->transform().position()) > kScreamGiveUp) {
    RPC_ScreamSoundStop();
    if (a) a->Resume();
    currentPlayerToChase.Reset();
    Set_Patrol();
    currentState = State::Patrol;
    if (engine::AudioSource* s = screamAudioSource.Get()) s->Stop();
  } else if (anger >= kAngerToChase) {
    currentState = State::Chase;
    anger = 0;
    RPC_ScreamSoundStop();
    if (engine::Animator* an = anim.Get()) an->SetBool("Bark", false);
  }
}

void NewEnemyAi::ChaseBehavior() {
  GameObject* target = currentPlayerToChase.Get();
  if (!target || isAttacking) return;
  engine::Vec3 to = target->transform().position();
  engine::NavMeshAgent* a = agent.Require("NewEnemyAi.agent");
  if (a) {
    a->Resume();
    a->speed = runSpeed;
    a->SetDestination(to);
    hasRequested_ = false;  // the next patrol gives its destination afresh
  }
  if (!chaseSound) {
    RPC_ChaseAudioStart();
    chaseSound = true;
  }
  engine::NavPath path = engine::Navigation::CalculatePath(transform().position(), to);
  if (path.status != engine::NavPathStatus::Complete)
    Log::Message("Path to player is not complete. Status: {}", engine::NavPathStatusName(path.status));
  float d = engine::Distance(transform().position(), to);
  if (d > kChaseGiveUp) {
    currentPlayerToChase.Reset();
    Set_Patrol();
    RPC_ChaseAudioStop();
    currentState = State::Patrol;
    anger = kAngerAfterLostChase;
  } else if (currentPlayerDistance > d && !isAttacking && !IsDown(target)) {
    // A hidden target is still bitten within reach until the lost time runs out: hiding helps
    // only before the monster gets there.
    Attack();
  }
}

void NewEnemyAi::Attack() {
  if (engine::NavMeshAgent* a = agent.Require("NewEnemyAi.agent")) a->Stop();
  isAttacking = true;
  if (engine::Animator* an = anim.Require("NewEnemyAi.anim")) an->SetTrigger("Attack");
  StartCoroutine(BiteDelay(), "BiteDelay");
}

engine::Task NewEnemyAi::BiteDelay() {
  RPC_PlayAttackAudio();
  co_await engine::Wait(kBiteLands);
  int damage = GetAttackStrength();
  // A target lost or killed in the meantime, or a difficulty nobody knows, takes nothing; the bite still
  // ends with its recovery, so the monster never stays frozen in an attack.
  if (GameObject* target = currentPlayerToChase.Get(); target && damage > 0 && !IsDown(target)) {
    DamagePlayer(damage);
    Log::Message("Attacking Player: {}Damage Was: {}", target->name, damage);
  }
  co_await engine::Wait(kBiteRecovery);
  if (engine::NavMeshAgent* a = agent.Get()) a->Resume();
  isAttacking = false;
}

int NewEnemyAi::GetAttackStrength() {
  std::string difficulty = engine::PreferenceStore::GetString("Difficulty", "Medium");
  if (difficulty == "Easy") return engine::Random::RangeInclusive(20, 30);
  if (difficulty == "Medium") return engine::Random::RangeInclusive(30, 50);
  if (difficulty == "Hard") return engine::Random::RangeInclusive(60, 100);
  Log::Error("Invalid difficulty level");
  return 0;
}

void NewEnemyAi::DamagePlayer(int damage) {
  GameObject* target = currentPlayerToChase.Get();
  if (!target) return;
  if (PlayerController* p = target->GetComponent<PlayerController>()) p->Damage(damage);
}
