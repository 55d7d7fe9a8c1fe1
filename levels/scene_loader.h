#pragma once
// A loading screen with a progress bar for the scene stored under "GameLevel" (or, in a start
// scene, the menu). A stored name that is no scene of the game loads the menu instead.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

class SceneLoader : public engine::Component {
  MURK_COMPONENT(SceneLoader, engine::Component)
 public:
  MURK_FIELD(bool, isStartScene) = false;
  MURK_FIELD(std::string, sceneName);
  MURK_FIELD(std::string, mainMenuSceneName) = "MENU";
  MURK_FIELD(engine::Ref<engine::Image>, loadingBar);

  void Awake() override;
  void Start() override;

 private:
  engine::Task LoadAsynchronously();
};
