#pragma once
// The splash's hand-over: five seconds of the title, then the menu loads in the background.
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class LoadMenu : public engine::Component {
  MURK_COMPONENT(LoadMenu, engine::Component)
 public:
  static constexpr float kSplashTime = 5;
  void Start() override;

 private:
  engine::Task LoadMenuAfterSplash();
};
