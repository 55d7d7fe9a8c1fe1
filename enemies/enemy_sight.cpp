// The stalker's sight, its following and searching, and summons.
#include <algorithm>
#include <cmath>
#include <vector>

#include "enemies/enemy.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"
#include "play/player_controller.h"

using engine::Vec3;

namespace {
// Angles come out of an arc cosine; a player set exactly on an edge of the band must count.
constexpr float kEdgeTolerance = 1e-3f;
constexpr float kTouchingDistance = 1e-3f;
}  // namespace

bool Enemy::PlayerFOV() {
  engine::GameObject* h = head.Get();
  PlayerController* p = player.Get();
  if (!h || !p) return false;
  const Vec3 forward = h->transform().forward();
  const Vec3 toPlayer = p->transform().position() - h->transform().position();
  // A player exactly at the head, or a head without a forward, counts as angle 0. The default band
  // of 0 to 60 includes that; a band starting well above 0 would not.
  const float angle = forward.SqrLength() == 0 || toPlayer.SqrLength() == 0 ? 0.f : engine::Angle(forward, toPlayer);
  return angle >= enemyFOV.x - kEdgeTolerance && angle <= enemyFOV.y + kEdgeTolerance;
}

bool Enemy::PlayerRaycast() {
  PlayerController* p = player.Get();
  if (!p) return false;
  const Vec3 from = transform().position();
  const Vec3 to = p->transform().position();
  const Vec3 dir = (to - from).Normalized();
  if (dir.SqrLength() == 0) return false;
  // Trigger volumes are air to the eye. The ray starts inside the stalker's own body and on the
  // floor it stands on; neither is in the way of its sight.
  std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
      from, dir, engine::kInfinity, searchLayers.value, engine::QueryTriggerInteraction::Ignore);
  // The loop lets the first hit that is not skipped decide, so the nearest must come first;
  // otherwise a wall behind the player could hide him.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
  for (const engine::RaycastHit& hit : hits) {
    engine::GameObject* go = hit.gameObject();
    if (hit.distance <= kTouchingDistance || (go && go->transform().IsChildOf(&transform()))) continue;
    if (go != p->gameObject()) return false;
    // The ray itself has no limit, so range is checked here: with the default seeDistance, a
    // player at 20 is seen and one at 20.5 is not.
    return engine::Distance(from, to) <= seeDistance;
  }
  return false;
}

void Enemy::SetScreamActive(bool on) {
  if (engine::AudioSource* scream = enemyScream.Get()) scream->gameObject()->SetActive(on);
}

void Enemy::SearchPlayer() {
  PlayerController* p = player.Get();
  if (!p) return;
  const float dt = engine::Time::deltaTime();
  if (PlayerFOV() && PlayerRaycast()) {
    // Order matters: DropPoint may run BreakAction, which ends in ResetPatrol, so the sight flags
    // and lastSawPoint can be set only after both calls.
    DropPoint();
    ResetPatrol();
    seePlayer = true;
    searchPlayer = true;
    if (engine::AudioSource* scream = enemyScream.Get()) {
      scream->gameObject()->SetActive(true);
      scream->clip = enemyChase;
      if (!chasePlaying) {
        scream->Play();
        chasePlaying = true;
      }
    }
    lastSawPoint = p->transform().position();
    m_currentSearchTime = patrolTime;
    m_currentFollowTime = lostTime;
  } else if (!alwaysSeePlayer) {
    // Draining at twice real time, the default lostTime of 6 keeps the chase going for 3 seconds
    // after the last sight.
    m_currentFollowTime -= 2 * dt;
    if (m_currentFollowTime <= 0) {
      seePlayer = false;
      SetScreamActive(false);
      chasePlaying = false;
    }
  }
  if (seePlayer) {
    EnemySetDestination(p->transform().position());
    return;
  }
  if (!searchPlayer) return;
  if (lastSawPoint.SqrLength() < 1e-10f) {
    ResetPatrol();
    return;
  }
  EnemySetDestination(lastSawPoint);
  // The countdown runs only within kSearchReach of the point, so the walk there costs nothing; a
  // patrolTime of 4 gives 2 seconds of searching.
  if (FloorDistance(lastSawPoint) <= kSearchReach) {
    m_currentSearchTime -= 2 * dt;
    if (m_currentSearchTime <= 0) ResetPatrol();
  }
}

void Enemy::CallEnemy(Vec3 position) {
  if (seePlayer) return;
  // Must come before the two assignments, because breaking off an action resets both.
  DropPoint();
  lastSawPoint = position;
  searchPlayer = true;
}
