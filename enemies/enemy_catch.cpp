// The stalker's catch: close in with the scream on, stop at the player, play the catch once the
// player can be hit, and go home when he is dying. What a catch does to him is the catch
// animation's business (scene data).
#include "enemies/enemy.h"
#include "engine/base/log.h"
#include "play/player_controller.h"

void Enemy::KillPlayer() {
  PlayerController* p = player.Get();
  if (!p) return;
  if (killState == 0) {
    const float d = engine::Distance(transform().position(), p->transform().position());
    if (d <= kScreamOnDistance && seePlayer) SetScreamActive(true);
    else if (d >= kScreamOffDistance && !seePlayer) SetScreamActive(false);
    if (d <= killDistance) {
      if (engine::NavMeshAgent* nav = agent.Get()) {
        nav->Stop();
        nav->velocity = {};
      }
      p->locked = false;
      killState = 1;
    }
    if (p->lockedByDying) ReturnHome();
  }
  if (killState == 1) {
    if (p->canHitPlayer && !p->lockedByDying) {
      p->canHitPlayer = false;
      if (engine::Animator* a = animator.Get()) a->SetBool("KillPlayer", true);
      if (engine::AudioSource* source = AS.Get(); source && !catchSound.empty()) source->PlayOneShot(catchSound);
      StartCoroutine(Waithit(), "Waithit");
    }
    if (p->lockedByDying) ReturnHome();
  }
  if (killState == 2) {
    killState = 0;
    if (engine::Animator* a = animator.Get()) a->SetBool("KillPlayer", false);
    if (engine::NavMeshAgent* nav = agent.Get()) nav->Resume();
    if (p->lockedByDying) ReturnHome();
    PatrolWayPoints();
  }
}

engine::Task Enemy::Waithit() {
  co_await engine::Wait(kHitTime);
  if (PlayerController* p = player.Get()) p->canHitPlayer = true;
  killState = 2;
}

void Enemy::ReturnHome() {
  engine::NavMeshAgent* nav = agent.Get();
  if (engine::GameObject* home = returnPosition.Get()) {
    const engine::Vec3 at = home->transform().position();
    if (!nav || !nav->Warp(at)) transform().SetPosition(at);
  } else if (!warnedHome_) {
    warnedHome_ = true;
    engine::Log::Warning("Stalker '{}' has no returnPosition to go back to", name());
  }
  SetScreamActive(false);
  if (nav) {
    nav->Resume();
    nav->SetEnabled(true);
  }
}
