#pragma once
// The older use buttons: they spend the shop's counters directly, and only when the item would do
// something (hurt, battery not full, radar off).
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "play/screen_damage.h"

class UseItem : public engine::Component {
  MURK_COMPONENT(UseItem, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::AudioSource>, itemSound);
  MURK_FIELD(engine::AudioClipRef, almondSound);
  MURK_FIELD(engine::AudioClipRef, batterySound);
  MURK_FIELD(engine::Ref<ScreenDamage>, screenDamage);

  void UseAlmond();
  MURK_OP(UseAlmond)
  void UseBattery();
  MURK_OP(UseBattery)
  void UseRadar();
  MURK_OP(UseRadar)

  void Start() override;

 private:
  static void UpdateSum();
  void PlayOnce(const engine::AudioClipRef& clip);
};
