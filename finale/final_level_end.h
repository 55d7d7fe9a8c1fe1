#pragma once
// A hole of the last level. Stepping in, the player falls into white for eight seconds and comes
// down elsewhere: a wrong hole throws him back to an earlier level, the right one ends the game.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

class FinalLevel_END : public engine::Component {
  MURK_COMPONENT(FinalLevel_END, engine::Component)
 public:
  static constexpr float kFallTime = 8;
  static constexpr const char* kEndScene = "ENDGAME";

  MURK_FIELD(bool, rightHole) = false;
  MURK_FIELD(engine::Ref<engine::GameObject>, gameControlVar);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(std::string, sceneToLoad);
  MURK_FIELD(engine::Ref<engine::GameObject>, mainCamera);
  MURK_FIELD(std::vector<std::string>, randomScene) = {"Level 0", "Level 2"};

  // Where this hole leads now: a draw among randomScene for a wrong one (a missing or unknown
  // scene gives "Level 0"), "ENDGAME" for the right one. Empty when the right hole's scene is not
  // in this build.
  std::string ChooseDestination();

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Task Fall();
  void Refuse(const std::string& scene);
  bool falling_ = false;
};
