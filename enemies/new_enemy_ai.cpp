// The hunter's life, its waypoints and the quiet states: idle and patrol.
#include "enemies/new_enemy_ai.h"

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

using engine::Log;
using engine::Vec3;

MURK_REGISTER(NewEnemyAi)

namespace {
constexpr float kWaypointReached = 2;  // a patrol ends this near its destination
constexpr float kAlreadyThere = 1;     // a patrol that starts this near draws another waypoint
constexpr int kIdleMin = 8, kIdleMax = 24;
}  // namespace

void NewEnemyAi::Awake() {
  SetWaypoints();
  switch (selectedEnemyType) {
    case EnemyType::Partygoer: Log::Message("Selected enemy is Partygoer."); break;
    case EnemyType::Hound: Log::Message("Selected enemy is Hound."); break;
    case EnemyType::Duller: Log::Message("Selected enemy is Duller."); break;
    case EnemyType::SkinStealer: Log::Message("Selected enemy is SkinStealer."); break;
    default: Log::Error("Unknown enemy type selected."); break;
  }
}

void NewEnemyAi::Start() {
  agent = GetComponent<engine::NavMeshAgent>();
  Set_Idle();
  StartCoroutine(EnemyPerception(), "EnemyPerception");
  StartCoroutine(UpdateAI(), "UpdateAI");
  StartCoroutine(RandomAudioBehavior(), "RandomAudioBehavior");
}

void NewEnemyAi::SetWaypoints() {
  waypoints.clear();
  for (engine::GameObject* go : engine::GameObject::FindGameObjectsWithTag(Tags::WaypointEnemy)) waypoints.emplace_back(go);
}

bool NewEnemyAi::WaypointPosition(int index, Vec3& out) {
  engine::GameObject* w = index >= 0 && index < static_cast<int>(waypoints.size()) ? waypoints[index].Get() : nullptr;
  if (w) {
    out = w->transform().position();
    return true;
  }
  // No waypoint to walk to: the monster idles where it is rather than reading past its list.
  if (!warnedNoWaypoints_) {
    Log::Warning("{} has no enemy waypoint to patrol to; it stays idle", name());
    warnedNoWaypoints_ = true;
  }
  return false;
}

void NewEnemyAi::SetWalking(bool on) {
  if (selectedEnemyType == EnemyType::Hound) return;  // the Hound's animator has no "Walking"
  if (engine::Animator* a = anim.Require("NewEnemyAi.anim")) a->SetBool("Walking", on);
}

void NewEnemyAi::HeadFollow(engine::GameObject* target) {
  if (engine::HeadLook* look = lookAnimatorComp.Get()) {
    if (target) look->SetFollow(target);
    else look->ClearFollow();
  }
}

void NewEnemyAi::HeadFor(Vec3 destination) {
  requested_ = destination;
  hasRequested_ = true;
  if (engine::NavMeshAgent* a = agent.Require("NewEnemyAi.agent")) {
    a->speed = speed;
    a->Resume();
    a->SetDestination(destination);
  }
}

void NewEnemyAi::Set_Idle() {
  Log::Message("Set_Idle");
  SetWalking(false);
  HeadFollow(nullptr);
  currentIdleTime = 0;
  idleTime = static_cast<float>(engine::Random::RangeInclusive(kIdleMin, kIdleMax));
  RPC_ChaseAudioStop();
  currentState = State::Idle;
}

void NewEnemyAi::Set_Patrol() {
  SetWalking(true);
  Log::Message("SetPatrol");
  HeadFollow(nullptr);
  currentIdleTime = 0;
  Vec3 at;
  if (!WaypointPosition(currentWaypointIndex, at)) {
    currentState = State::Idle;  // idles its last idleTime again
    return;
  }
  HeadFor(at);
  currentState = State::Patrol;
  if (engine::Distance(transform().position(), at) < kAlreadyThere) {
    currentState = State::Idle;
    // Any waypoint, the current and the last included.
    currentWaypointIndex = engine::Random::RangeInclusive(0, static_cast<int>(waypoints.size()) - 1);
  }
}

void NewEnemyAi::ForceGoToPosition(Vec3 destination) {
  forcedDestination = destination;
  isForcedPatrol = true;
  currentState = State::Patrol;
  HeadFollow(nullptr);
  currentIdleTime = 0;
  HeadFor(destination);
}

void NewEnemyAi::UpdateState_Idle() {
  currentIdleTime += engine::Time::deltaTime();
  if (currentIdleTime >= idleTime) Set_Patrol();
}

void NewEnemyAi::UpdateState_Patrol() {
  Vec3 destination = forcedDestination;
  if (!isForcedPatrol && !WaypointPosition(currentWaypointIndex, destination)) {
    Set_Idle();
    return;
  }
  // A chase that broke into a forced patrol left the agent elsewhere: head on for the destination
  // the check waits for, or the monster would stand in Patrol for ever.
  if (!hasRequested_ || requested_ != destination) HeadFor(destination);
  if (engine::Distance(transform().position(), destination) <= kWaypointReached) {
    Set_Idle();
    isForcedPatrol = false;
  }
}

engine::Task NewEnemyAi::UpdateAI() {
  for (;;) {
    switch (currentState) {
      case State::Idle: UpdateState_Idle(); break;
      case State::Patrol: UpdateState_Patrol(); break;
      case State::Chase: ChaseBehavior(); break;
      case State::Screaming: ScreamingBehavior(); break;
    }
    co_await engine::NextFrame();
  }
}
