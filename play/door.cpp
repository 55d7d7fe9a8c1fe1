/*
 * A use flips the open flag, then picks the clip and the sound from its new value.
 */
#include "play/door.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(Door)

void Door::Interact() {
  engine::AnimationPlayer* anim = m_doorAnimation.Require("Door.m_doorAnimation");
  // Returning before the flip keeps m_isOpen in step with the clip that is playing.
  if (!anim || anim->IsPlaying()) return;
  m_isOpen = !m_isOpen;
  anim->Play(m_isOpen ? m_openDoorAnimationName : m_closeDoorAnimationName);
  const engine::AudioClipRef& sound = m_isOpen ? openSound : closeSound;
  if (!sound.empty()) engine::AudioSource::PlayClipAtPoint(sound, transform().position());
}
