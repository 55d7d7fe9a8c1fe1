#pragma once
// The visible sheet of a body of water. The valves move the water object at once; the sheet follows
// it up over a couple of seconds, as water pouring in would, and tells the tiles under it where the
// surface is so their caustics stay beneath it.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

class PoolWater : public engine::Component {
  MURK_COMPONENT(PoolWater, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, water);  // empty: the sheet stays where it is
  MURK_FIELD(float, riseTime) = 2.f;                   // seconds to catch up a valve's rise
  MURK_FIELD(std::vector<std::string>, causticMaterials);

  void Start() override;
  void LateUpdate() override;

 private:
  void ShowLevel();
  float speed_ = 0;
};
