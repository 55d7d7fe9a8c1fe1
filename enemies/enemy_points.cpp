// The stalker's search for interaction points: a sphere of sweeping radius cast upward finds
// them, a point is claimed at most once, and the stalker walks to it and turns into place.
#include <algorithm>

#include "enemies/enemy.h"
#include "enemies/enemy_interact_point.h"
#include "engine/base/log.h"
#include "engine/physics/physics.h"
#include "engine/time/time.h"

using engine::Vec3;

namespace {
constexpr float kTurnRate = 1.5f;       // fraction of the way to the start pose a second
constexpr float kSettledDegrees = 5;    // the action begins once this close to the start rotation
constexpr float kSmallestCast = 0.01f;  // a sphere of no size finds nothing
}  // namespace

void Enemy::SweepFindRadius(float dt) {
  if (radDegres == 0) {
    m_findRadius += kSweepSpeed * dt;
    if (m_findRadius >= m_radiusToFindInteractObjects) radDegres = 1;
  } else {
    m_findRadius -= kSweepSpeed * dt;
    if (m_findRadius <= 0) radDegres = 0;
  }
}

void Enemy::SearchInteractPoints() {
  if (seePlayer || !m_useEnemyInteractPoints) return;
  EnemyInteractPoint* point = m_interactPoint.Get();
  if (!point) {
    engine::RaycastHit hit;
    const float radius = std::max(m_findRadius, kSmallestCast);
    if (!engine::Physics::SphereCast(transform().position(), radius, transform().up(), &hit,
                                     m_radiusToFindInteractObjects))
      return;
    engine::GameObject* go = hit.gameObject();
    if (!go || !go->CompareTag("Interact")) return;
    if (auto* found = go->GetComponent<EnemyInteractPoint>()) TryClaim(found);
    return;
  }
  if (!m_enemyUsingPoint) ApproachPoint(point, engine::Time::deltaTime());
}

bool Enemy::TryClaim(EnemyInteractPoint* point) {
  if (point->m_used || point->m_alreadyUsed) return false;
  if (searchPlayer) {
    if (!point->m_useIfSearch) return false;
    if (engine::Distance(point->StartTransform().position(), lastSawPoint) > kSearchPointReach) return false;
    ResetPatrol();
  } else if (point->m_useIfSearch) {
    return false;
  }
  point->m_alreadyUsed = true;
  m_interactPoint = point;
  return true;
}

void Enemy::ApproachPoint(EnemyInteractPoint* point, float dt) {
  engine::Transform& start = point->StartTransform();
  const Vec3 at = start.position();
  EnemySetDestination(at);
  if (FloorDistance(at) > StoppingDistance()) return;
  const float f = std::min(1.f, dt * kTurnRate);
  transform().SetPosition(engine::Lerp(transform().position(), at, f));
  transform().SetRotation(engine::Quat::Slerp(transform().rotation(), start.rotation(), f));
  if (engine::Quat::Angle(transform().rotation(), start.rotation()) >= kSettledDegrees) return;
  point->m_enemyAI = this;
  m_enemyUsingPoint = true;
  point->EnemyStartAction();
}

void Enemy::DropPoint() {
  EnemyInteractPoint* point = m_interactPoint.Get();
  if (!point) return;
  if (m_enemyUsingPoint) point->BreakAction();
  ReleasePoint();
}

void Enemy::ReleasePoint() { m_interactPoint = engine::Ref<EnemyInteractPoint>(); }

engine::GameObject* Enemy::HandObject(int index) {
  if (index < 0 || index >= static_cast<int>(m_enemyHandsObjects.size())) {
    engine::Log::Warning("Stalker '{}' has no hand prop {} (it holds {})", name(), index, m_enemyHandsObjects.size());
    return nullptr;
  }
  return m_enemyHandsObjects[index].Get();
}
