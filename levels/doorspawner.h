#pragma once
// Opens two random doors of a prepared set (inactive at first): the ways on differ each visit.
#include <vector>

#include "engine/scene/game_object.h"

class doorspawner : public engine::Component {
  MURK_COMPONENT(doorspawner, engine::Component)
 public:
  static constexpr int kDoorsToOpen = 2;
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, doorsToSpawn);

  void spawndoor();
  MURK_OP(spawndoor)
  void Start() override { spawndoor(); }
};
