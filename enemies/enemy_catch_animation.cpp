/*
 * Turns changes of an animator flag into clips on a body, and passes the clip's event on to the
 * scene.
 */
#include "enemies/enemy_catch_animation.h"

#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(EnemyCatchAnimation)

void EnemyCatchAnimation::Awake() {
  if (!motion.Get()) motion = GetComponent<engine::AnimationPlayer>();
  if (!animator.Get()) animator = gameObject()->GetComponentInParent<engine::Animator>();
}

void EnemyCatchAnimation::LateUpdate() {
  engine::Animator* a = animator.Get();
  if (!a) return;
  const bool on = a->GetBool("KillPlayer");
  // Clips are requested only on a change, not on every frame the flag stays on.
  if (on == catching_) return;
  catching_ = on;
  engine::AnimationPlayer* body = motion.Get();
  if (!body) return;
  if (on) body->Play(catchClip);
  else if (!idleClip.empty()) body->Play(idleClip);
}

void EnemyCatchAnimation::CatchHit() { onCatchHit.Invoke(); }
