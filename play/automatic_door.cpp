/*
 * Runs a two-sided door from the reports of its volumes. An entry opens it with the clip of that
 * side, and an exit that leaves both volumes empty plays the matching close clip; m_state carries
 * the side from one to the other. Unlock and SetPower clear their conditions and then set the
 * volumes' parent from CanWork.
 */
#include "play/automatic_door.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/reflection_codecs.h"
#include "play/door_trigger.h"

MURK_REGISTER(AutomaticDoor)

void AutomaticDoor::Awake() { RefreshTriggers(); }

void AutomaticDoor::RefreshTriggers() {
  if (engine::GameObject* p = m_triggersParent.Require("AutomaticDoor.m_triggersParent")) p->SetActive(CanWork());
}

void AutomaticDoor::PlaySound(const engine::AudioClipRef& clip) {
  if (!clip.empty()) engine::AudioSource::PlayClipAtPoint(clip, transform().position());
}

void AutomaticDoor::ActorEnterOnTrigger(int trigger) {
  // The volumes are off while the door can't work; this also covers a call that does not come from them.
  if (!CanWork() || m_state != 0) return;
  if (trigger != 0 && trigger != 1) return;
  engine::AnimationPlayer* anim = m_doorAnimation.Require("AutomaticDoor.m_doorAnimation");
  PlaySound(m_openSound);
  if (anim) anim->Play(trigger == 0 ? m_open_A_Name : m_open_B_Name);
  // Trigger 0 gives state 1 and trigger 1 gives state 2. Any state but 0 also turns away further
  // entries until the door has closed.
  m_state = trigger == 0 ? 1 : 2;
}

void AutomaticDoor::ActorExitTrigger(int trigger) {
  if (m_locked) return;
  DoorTrigger* a = m_triggerA.Get();
  DoorTrigger* b = m_triggerB.Get();
  // An actor who reaches volume B before leaving A keeps the door open.
  if ((a && a->m_actorOnTrigger) || (b && b->m_actorOnTrigger)) return;
  if (m_state != 1 && m_state != 2) return;
  PlaySound(m_closeSound);
  if (engine::AnimationPlayer* anim = m_doorAnimation.Require("AutomaticDoor.m_doorAnimation"))
    anim->Play(m_state == 1 ? m_close_A_Name : m_close_B_Name);
  m_state = 0;
}

void AutomaticDoor::Unlock() {
  PlaySound(m_unlockSound);
  StartCoroutine(WaitForUnlock(), "WaitForUnlock");
}

engine::Task AutomaticDoor::WaitForUnlock() {
  co_await engine::Wait(1.0);
  // The flags change before the refresh because RefreshTriggers reads them through CanWork.
  m_locked = false;
  m_jamned = false;
  RefreshTriggers();
}

void AutomaticDoor::SetPower() {
  m_needPower = false;
  RefreshTriggers();
}
