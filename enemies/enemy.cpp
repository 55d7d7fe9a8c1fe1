// The stalker's life and patrol: what it takes from its object, the frame step, the waypoint walk.
#include "enemies/enemy.h"

#include <algorithm>
#include <cmath>

#include "enemies/enemy_interact_point.h"
#include "enemies/way_points.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "play/game_controll.h"
#include "play/player_controller.h"

using engine::GameObject;
using engine::Log;
using engine::Vec3;

MURK_REGISTER(Enemy)

namespace {
// Later stalkers see the order an earlier one left (it moves its waypoint to the front).
std::vector<engine::Ref<GameObject>> WaypointChildren() {
  std::vector<engine::Ref<GameObject>> out;
  auto* parent = engine::FindObjectOfType<WayPoints>(true);
  if (!parent) return out;
  for (engine::Transform* child : parent->transform().children()) out.emplace_back(child->gameObject());
  return out;
}
}  // namespace

void Enemy::Awake() {
  wayPoints = WaypointChildren();
  if (auto* found = engine::FindObjectOfType<PlayerController>()) player = found;
  AS = GetComponent<engine::AudioSource>();
  agent = GetComponent<engine::NavMeshAgent>();
  if (engine::NavMeshAgent* a = agent.Get()) a->speed = walkSpeed;
  animator = GetComponent<engine::Animator>();
  wpID = -1;
  lastSawPoint = {};
}

void Enemy::Start() {
  // Second chance for a player that Awake could not find; one already set is kept.
  if (!player.Get())
    if (auto* found = engine::FindObjectOfType<PlayerController>()) player = found;
  StartCoroutine(EnemySound(), "EnemySound");
}

// Both refs are tested every frame, so the stalker starts as soon as they are filled. The warning
// comes once per stalker and names the player first when both are missing.
bool Enemy::Ready() {
  if (player.Get() && head.Get()) return true;
  if (!warnedReady_) {
    warnedReady_ = true;
    Log::Warning("Stalker '{}' has no {}; it stays where it is", name(), player.Get() ? "head to see from" : "player to hunt");
  }
  return false;
}

void Enemy::Update() {
  if (!Ready()) return;
  const float dt = engine::Time::deltaTime();
  // While killState is 1 or 2, movement, search and sight are skipped. Nothing here changes
  // seePlayer then, so KillPlayer goes on being called until it sets killState back to 0.
  if (killState == 0) {
    UpdateMovement();
    if (!seePlayer) {
      if (!searchPlayer && !m_interactPoint.Get()) PatrolWayPoints();
      if (m_useEnemyInteractPoints) {
        SweepFindRadius(dt);
        SearchInteractPoints();
      }
    }
    // Written before SearchPlayer so that it heads for this frame's position even when sight
    // fails.
    if (alwaysSeePlayer) {
      searchPlayer = true;
      lastSawPoint = player.Get()->transform().position();
    }
    SearchPlayer();
  }
  if (seePlayer && !m_enemyUsingPoint) KillPlayer();
}

void Enemy::UpdateMovement() {
  engine::Animator* a = animator.Get();
  engine::NavMeshAgent* nav = agent.Get();
  if (!a || !nav) return;
  a->SetFloat("MoveSpeed", nav->velocity.Length(), 0.2f, engine::Time::deltaTime());
}

void Enemy::EnemySetDestination(Vec3 position) {
  engine::NavMeshAgent* nav = agent.Get();
  if (!nav || !nav->isActiveAndEnabled() || !nav->isOnNavMesh) return;
  // Asking again for the same place each frame would only replan the same path.
  if ((nav->hasPath || nav->pathPending) && engine::Distance(nav->destination, position) < 0.05f) return;
  nav->SetDestination(position);
}

float Enemy::StoppingDistance() const {
  const engine::NavMeshAgent* nav = agent.Get();
  return nav ? nav->stoppingDistance : 0.f;
}

// With an agent 2 high, a target 3 across, 4 along and 1.5 up is 5 away; raised to 2.5 it is about
// 5.6. A spot straight above on the next floor therefore does not read as distance 0.
float Enemy::FloorDistance(Vec3 to) const {
  const Vec3 at = transform().position();
  const engine::NavMeshAgent* nav = agent.Get();
  const float storey = nav ? nav->height : 2.f;
  // Within one storey, only the distance across the floor counts.
  if (std::fabs(to.y - at.y) < storey) return std::hypot(to.x - at.x, to.z - at.z);
  return engine::Distance(at, to);
}

void Enemy::PatrolWayPoints() {
  const int count = static_cast<int>(wayPoints.size());
  if (!seePlayer && !searchPlayer && wpID == -1) {
    if (count == 0) {
      if (!warnedWaypoints_) {
        warnedWaypoints_ = true;
        Log::Warning("Stalker '{}' has no waypoints to patrol; it stands where it is", name());
      }
      return;
    }
    // The first waypoint is never drawn, unless it is the only one.
    const int next = count == 1 ? 0 : engine::Random::Range(1, count);
    GameObject* wp = wayPoints[next].Get();
    if (!wp) return;
    EnemySetDestination(wp->transform().position());
    wpID = next;
    // Only the scene's child order changes; this stalker's wayPoints keeps its Awake order, so
    // wpID still points at the same object.
    wp->transform().SetAsFirstSibling();
  }
  // KillPlayer also calls this while seePlayer is still on; no waypoint is drawn then, and the -1
  // left by ResetPatrol ends the call here.
  if (wpID < 0 || wpID >= count) return;
  GameObject* wp = wayPoints[wpID].Get();
  if (!wp || FloorDistance(wp->transform().position()) > StoppingDistance()) return;
  // Aiming at its own position halts the agent for the wait.
  EnemySetDestination(transform().position());
  // Reached again on each frame of the wait, so without the IsRunning test every frame would start
  // another timer and another reset.
  if (!patrolWait_.IsRunning()) patrolWait_ = StartCoroutine(WaitPatrolTime(), "WaitPatrolTime");
}

engine::Task Enemy::WaitPatrolTime() {
  co_await engine::Wait(patrolTime);
  ResetPatrol();
}

// Leaves seePlayer and the follow time alone. A caller that wants a search must set searchPlayer
// and lastSawPoint after this call, since both are cleared; wpID -1 lets the next patrol step draw
// a new waypoint.
void Enemy::ResetPatrol() {
  m_currentSearchTime = 0;
  searchPlayer = false;
  wpID = -1;
  lastSawPoint = {};
}

engine::Task Enemy::EnemySound() {
  for (;;) {
    // Waiting at the top means that each continue below still passes through a suspension; a loop
    // that skipped it would never hand the frame back.
    co_await engine::Wait(kAmbientSoundGap);
    GameObject* go = enemySound.Get();
    Enemy* voice = go ? go->GetComponent<Enemy>() : nullptr;
    if (!voice || voice->enemySounds.empty()) continue;
    engine::AudioSource* channel = voice->enemyChaseAS.Get();
    if (!channel) continue;
    channel->clip = voice->enemySounds[engine::Random::Range(0, static_cast<int>(voice->enemySounds.size()))];
    channel->Play();
  }
}
