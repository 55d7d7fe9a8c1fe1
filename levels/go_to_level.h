#pragma once
// A door out of the level: it records the destination's unlock, tells the game controller where
// the player is going (and, for a door through "LoadingScene_N", stores it as "LevelLoad"), drops
// the loading curtain and opens the loading screen.
#include <string>

#include "engine/scene/game_object.h"

class GoToLevel : public engine::Component {
  MURK_COMPONENT(GoToLevel, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, gameControlVar);
  MURK_FIELD(std::string, levelToGo);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  // Leave through "LoadingScene_N", which reads the destination from the stored "LevelLoad",
  // instead of "LoadingScene" (the game controller's loadLevel). Set in the scene.
  MURK_FIELD(bool, sceneN) = false;

  // A destination this build has no scene for is refused: the tip says so, nothing is stored
  // and the player stays. False then.
  bool EnterDoor();
  MURK_OP(EnterDoor)
  // Leaves to "Level 1" or "The PoolRooms" at even odds (the other when one is not built).
  void EscapeLevelFun();
  MURK_OP(EscapeLevelFun)
  void SendLevelEvent(std::string levelToGo);
  MURK_OP(SendLevelEvent)

  void Start() override;

 private:
  void FindPartners();
  bool Refuse(const std::string& destination);
  void Leave(const std::string& destination, const std::string& caption);
};
