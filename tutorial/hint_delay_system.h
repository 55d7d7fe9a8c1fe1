#pragma once
// A hint panel shown once per install: the first time this becomes active it shows the panel for
// a while and records that under its own key, so it never shows again.
#include <string>

#include "engine/scene/game_object.h"

class HintDelaySystem : public engine::Component {
  MURK_COMPONENT(HintDelaySystem, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, toHideObject);
  MURK_FIELD(std::string, playerPrefsKey);
  MURK_FIELD(float, delayToHide) = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task HideLater();
};
