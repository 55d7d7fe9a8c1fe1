/*
 * Runs one timed action of a stalker that has walked to this point. The stalker sets m_enemyAI and
 * calls EnemyStartAction, which holds it in the start pose and starts two timers; these lead to
 * EnemyMidleAction and EnemyEndAction. EnemyEndAction and BreakAction both hand the stalker back
 * through FinishPerformer.
 */
#include "enemies/enemy_interact_point.h"

#include "enemies/enemy.h"
#include "engine/scene/reflection_codecs.h"
#include "play/player_controller.h"

MURK_REGISTER(EnemyInteractPoint)

engine::Transform& EnemyInteractPoint::StartTransform() const {
  engine::GameObject* start = m_enemyStartActionPoint.Get();
  return start ? start->transform() : transform();
}

void EnemyInteractPoint::ShowHandProp(bool on) {
  if (m_enemyHandItemId == -1) return;
  Enemy* e = m_enemyAI.Get();
  if (!e) return;
  if (engine::GameObject* prop = e->HandObject(m_enemyHandItemId)) prop->SetActive(on);
}

void EnemyInteractPoint::EnemyStartAction() {
  Enemy* e = m_enemyAI.Require("m_enemyAI");
  if (!e) return;
  // Off before the pose is set below, so the agent does not steer the body away during the action.
  if (engine::NavMeshAgent* nav = e->agent.Get()) nav->SetEnabled(false);
  if (engine::Animator* a = e->animator.Get()) a->SetInteger("ActionId", m_enemyAnimatorActionId);
  m_used = true;
  EnemyStartEvent.Invoke();
  const engine::Transform& start = StartTransform();
  e->transform().SetPositionAndRotation(start.position(), start.rotation());
  // Both timers count from now: by default the middle comes at 2 seconds and the end at 4, not 6.
  midle_ = StartCoroutine(WaitForMidleEvent(), "WaitForMidleEvent");
  end_ = StartCoroutine(WaitForEndEvent(), "WaitForEndEvent");
}

engine::Task EnemyInteractPoint::WaitForMidleEvent() {
  co_await engine::Wait(m_waitTimeToMidleEvent);
  EnemyMidleAction();
}

engine::Task EnemyInteractPoint::WaitForEndEvent() {
  co_await engine::Wait(m_waitTimeToEndEvent);
  EnemyEndAction();
}

void EnemyInteractPoint::EnemyMidleAction() {
  ShowHandProp(true);
  EnemyMidleEvent.Invoke();
}

void EnemyInteractPoint::FinishPerformer(Enemy* e) {
  if (engine::NavMeshAgent* nav = e->agent.Get()) nav->SetEnabled(true);
  e->ReleasePoint();
  if (engine::Animator* a = e->animator.Get()) a->SetInteger("ActionId", 0);
  e->m_enemyUsingPoint = false;
  e->ResetPatrol();
}

void EnemyInteractPoint::EnemyEndAction() {
  ShowHandProp(false);
  if (Enemy* e = m_enemyAI.Get()) FinishPerformer(e);
  EnemyEndEvent.Invoke();
  if (!m_usingOnceTime) m_used = false;
}

void EnemyInteractPoint::BreakAction() {
  // Otherwise EnemyEndAction would still come due and reset a stalker that is already chasing.
  StopCoroutine(midle_);
  StopCoroutine(end_);
  ShowHandProp(false);
  if (Enemy* e = m_enemyAI.Get()) FinishPerformer(e);
  if (!m_usingOnceTime) m_used = false;
}
