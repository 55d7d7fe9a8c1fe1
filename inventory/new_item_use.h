#pragma once
// What using a bag item does, chosen by its item id: heal, recharge the flashlight battery, switch
// the radar on, or set down the spinning tracking antenna on the floor ahead.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "play/player_controller.h"
#include "play/screen_damage.h"

class NewItemUse : public engine::Component {
  MURK_COMPONENT(NewItemUse, engine::Component)
 public:
  MURK_FIELD(engine::Ref<ScreenDamage>, screenDamage);
  MURK_FIELD(engine::Ref<PlayerController>, playerControl);
  MURK_FIELD(engine::TemplateRef, radarRotateTemplate);

  void UseItem(std::string itemId);
  MURK_OP(UseItem)
  void UseAlmond();
  MURK_OP(UseAlmond)
  void UseBattery();
  MURK_OP(UseBattery)
  void UseRadar();
  MURK_OP(UseRadar)
  void UseTrackingAntenna();
  MURK_OP(UseTrackingAntenna)

  void Start() override;
};
