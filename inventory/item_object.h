#pragma once
// A physical thing the player carries in his hand, one at a time: picked up with a use, dropped
// with a push, or taken by the Kitty.
#include <cstdint>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"

class ItemObject : public engine::Component {
  MURK_COMPONENT(ItemObject, engine::Component)
 public:
  static constexpr float kTweenTime = 0.5f;
  static constexpr float kDropImpulse = 3;

  MURK_FIELD(std::string, itemName);
  MURK_FIELD(std::string, itemCode);
  MURK_FIELD(int32_t, cuteness) = 0;
  MURK_FIELD(engine::Ref<engine::AudioSource>, audioSource);

  void Interaction();
  MURK_OP(Interaction)
  void PickUp();
  MURK_OP(PickUp)
  // Into the Kitty's hand; the Kitty names the hand it holds things in.
  void MoveToKitty(engine::GameObject* kittyHand);
  MURK_OP(MoveToKitty)
  void Drop();
  MURK_OP(Drop)

  void Awake() override;

 private:
  void Hold(engine::GameObject* hand);
};
