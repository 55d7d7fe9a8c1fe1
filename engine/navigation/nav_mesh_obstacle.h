#pragma once
// Marks a placed object (a car, a booth) whose solid colliders, its own and its children's, are cut
// out of the walkable mesh at the next bake, so agents plan their way round it instead of into it.
#include <vector>

#include "engine/navigation/nav_input_builder.h"
#include "engine/scene/game_object.h"

namespace engine {

class NavMeshObstacle : public Component {
  MURK_COMPONENT(NavMeshObstacle, Component)
 public:
  void OnEnable() override;
  void OnDisable() override;

  // The solid colliders of every enabled obstacle, as boxes nothing may walk on or through.
  static void AddAll(NavInputBuilder& input);
};

}  // namespace engine
