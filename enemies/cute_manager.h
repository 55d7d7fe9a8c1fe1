#pragma once
// The cat's house: CuteManager makes one of the carryable things of the house, drawn anew each
// play, the cute one the Kitty wants; FacePlayer keeps its object turned to the player, level.
#include "engine/scene/game_object.h"

class CuteManager : public engine::Component {
  MURK_COMPONENT(CuteManager, engine::Component)
 public:
  static constexpr int kCute = 90;
  static constexpr int kPlain = 1;

  MURK_FIELD(int, cuteIndex) = -1;  // the chosen one, for scripts and tests

  void Start() override;
};

class FacePlayer : public engine::Component {
  MURK_COMPONENT(FacePlayer, engine::Component)
 public:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::GameObject> playerTransform_;
};
