#pragma once
// A door that opens by itself when the player or a monster steps into the volume on either side and
// closes when both volumes are empty. It can be locked (a key item opens it), jammed, or without power;
// its volumes are on only while it can work.
#include <string>

#include "engine/animation/animation_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/game_object.h"

class DoorTrigger;

class AutomaticDoor : public engine::Component {
  MURK_COMPONENT(AutomaticDoor, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::AnimationPlayer>, m_doorAnimation);
  MURK_FIELD(engine::Ref<DoorTrigger>, m_triggerA);
  MURK_FIELD(engine::Ref<DoorTrigger>, m_triggerB);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_triggersParent);
  MURK_FIELD(std::string, m_open_A_Name);
  MURK_FIELD(std::string, m_open_B_Name);
  MURK_FIELD(std::string, m_close_A_Name);
  MURK_FIELD(std::string, m_close_B_Name);
  MURK_FIELD(bool, m_locked) = false;
  MURK_FIELD(bool, m_jamned) = false;
  MURK_FIELD(bool, m_needPower) = false;
  MURK_FIELD(int, m_keyId) = 0;
  MURK_FIELD(int, m_state) = 0;  // 0 closed, 1 opened from side A, 2 opened from side B
  MURK_FIELD(engine::AudioClipRef, m_openSound);
  MURK_FIELD(engine::AudioClipRef, m_closeSound);
  MURK_FIELD(engine::AudioClipRef, m_unlockSound);

  void Unlock();
  MURK_OP(Unlock)
  void SetPower();
  MURK_OP(SetPower)
  void ActorEnterOnTrigger(int trigger);
  MURK_OP(ActorEnterOnTrigger)
  void ActorExitTrigger(int trigger);
  MURK_OP(ActorExitTrigger)
  engine::Task WaitForUnlock();
  MURK_OP(WaitForUnlock)

  // Neither locked, jammed nor waiting for power.
  bool CanWork() const { return !m_locked && !m_jamned && !m_needPower; }

  void Awake() override;

 private:
  // The volumes are on exactly while the door can work, so a door that is still jammed or still
  // without power stays shut when one of the other two is cleared.
  void RefreshTriggers();
  void PlaySound(const engine::AudioClipRef& clip);
};
