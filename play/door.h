#pragma once
// A door the player uses (through the tap-to-use interaction): it opens or closes by its animation,
// with a sound at the door, and ignores uses while the animation plays.
#include <string>

#include "engine/animation/animation_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/game_object.h"

class Door : public engine::Component {
  MURK_COMPONENT(Door, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::AnimationPlayer>, m_doorAnimation);
  MURK_FIELD(std::string, m_openDoorAnimationName);
  MURK_FIELD(std::string, m_closeDoorAnimationName);
  MURK_FIELD(bool, m_isOpen) = false;
  MURK_FIELD(engine::AudioClipRef, openSound);
  MURK_FIELD(engine::AudioClipRef, closeSound);
  MURK_FIELD(engine::AudioClipRef, unlockSound);  // for the key-use of the interaction, not played here

  void Interact();
  MURK_OP(Interact)
};
