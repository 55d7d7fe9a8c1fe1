#pragma once
// The stalker monster, as far as the game controller drives it: sight flag, the always-sees
// effect, the head camera of the enemy-eyes view, summons and the patrol reset.
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class Enemy : public engine::Component {
  MURK_COMPONENT(Enemy, engine::Component)
 public:
  MURK_FIELD(bool, seePlayer) = false;
  MURK_FIELD(bool, searchPlayer) = false;
  MURK_FIELD(bool, alwaysSeePlayer) = false;
  MURK_FIELD(engine::Ref<engine::GameObject>, m_enemyHeadCamera);

  // Summon: go to the position and search there as after losing sight; ignored while it sees him.
  void CallEnemy(engine::Vec3 position);
  MURK_OP(CallEnemy)
  // Ends any search and waypoint.
  void ResetPatrol();
  MURK_OP(ResetPatrol)

  void Awake() override;

  int CurrentWaypoint() const { return wpID; }
  engine::Vec3 LastSawPoint() const { return lastSawPoint; }
  float CurrentSearchTime() const { return m_currentSearchTime; }

 private:
  float m_currentSearchTime = 0;
  int wpID = -1;              // -1: no waypoint chosen
  engine::Vec3 lastSawPoint{};  // zero: nowhere to search
};
