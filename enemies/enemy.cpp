#include "enemies/enemy.h"

MURK_REGISTER(Enemy)

void Enemy::Awake() {
  wpID = -1;
  lastSawPoint = {};
}

void Enemy::CallEnemy(engine::Vec3 position) {
  if (seePlayer) return;
  lastSawPoint = position;
  searchPlayer = true;
}

void Enemy::ResetPatrol() {
  m_currentSearchTime = 0;
  searchPlayer = false;
  wpID = -1;
  lastSawPoint = {};
}
