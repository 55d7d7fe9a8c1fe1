#pragma once
// A "smart" spot where a stalker stops to act: it walks to the start point, plays an action,
// shows a prop in its hands half-way and fires the scene's events at the start, middle and end.
// Its object carries the tag "Interact".
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/coroutine.h"

class Enemy;

class EnemyInteractPoint : public engine::Component {
  MURK_COMPONENT(EnemyInteractPoint, engine::Component)
 public:
  MURK_FIELD(engine::Ref<Enemy>, m_enemyAI);  // the performer; set when it starts
  MURK_FIELD(int, m_enemyHandItemId) = -1;    // index into the performer's hand props; -1 none
  MURK_FIELD(int, m_enemyAnimatorActionId) = 0;
  MURK_FIELD(engine::Ref<engine::GameObject>, m_enemyStartActionPoint);
  MURK_FIELD(bool, m_usingOnceTime) = false;
  MURK_FIELD(bool, m_used) = false;
  MURK_FIELD(bool, m_alreadyUsed) = false;  // claimed once; never cleared
  MURK_FIELD(bool, m_useIfSearch) = false;
  MURK_FIELD(float, m_waitTimeToEndEvent) = 4;
  MURK_FIELD(float, m_waitTimeToMidleEvent) = 2;
  MURK_FIELD(engine::EventList, EnemyStartEvent);
  MURK_FIELD(engine::EventList, EnemyMidleEvent);
  MURK_FIELD(engine::EventList, EnemyEndEvent);

  void EnemyStartAction();
  MURK_OP(EnemyStartAction)
  void EnemyMidleAction();
  MURK_OP(EnemyMidleAction)
  void EnemyEndAction();
  MURK_OP(EnemyEndAction)
  // The performer saw the player or was summoned: stop without the end event.
  void BreakAction();
  MURK_OP(BreakAction)

  engine::Task WaitForMidleEvent();
  engine::Task WaitForEndEvent();

  // Where the performer must stand, and facing which way (the point itself without a start point).
  engine::Transform& StartTransform() const;

 private:
  void ShowHandProp(bool on);
  void FinishPerformer(Enemy* e);
  engine::Coroutine midle_{}, end_{};
};
