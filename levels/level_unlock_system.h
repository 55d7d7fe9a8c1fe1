#pragma once
// A level tile of the level-select screen: it opens (padlock gone, button on) once its level was
// reached, by the stored whole number 1 or by the cloud flag, and once this build has the level;
// it never locks again. Choosing it stores the level for the loading scene.
// TesterUnlocker opens most levels at once for testers.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

class LevelUnlockSystem : public engine::Component {
  MURK_COMPONENT(LevelUnlockSystem, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, lockImage);
  MURK_FIELD(engine::Ref<engine::Button>, chooseLevel);
  MURK_FIELD(std::string, levelType);
  MURK_FIELD(engine::Ref<engine::GameObject>, levelSelect);
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, otherLevelSelect);

  void ChoosenLevel();
  MURK_OP(ChoosenLevel)
  void LevelLocked() {}
  MURK_OP(LevelLocked)

  bool unlocked() const { return unlocked_; }
  // The level key a tile code stands for; empty for "Prologue" and unknown codes.
  static std::string LevelKeyOfType(const std::string& levelType);

  void Update() override;

 private:
  bool unlocked_ = false;
  bool evaluated_ = false;
};

class TesterUnlocker : public engine::Component {
  MURK_COMPONENT(TesterUnlocker, engine::Component)
 public:
  void Start() override;
};
