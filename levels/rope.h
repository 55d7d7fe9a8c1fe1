#pragma once
// The rope and the shaft in the dark halls. A rope spot holds a rope to take; once taken, the
// climb-down spot by the hole shows, and there the carried rope takes the player down the shaft.
// RopeSpawer lays the rope at one of its spots at random.
#include <vector>

#include "engine/physics/collider_components.h"
#include "engine/scene/game_object.h"

class rope : public engine::Component {
  MURK_COMPONENT(rope, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, controlGAME);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::GameObject>, ropeObject);
  MURK_FIELD(engine::Ref<engine::GameObject>, goToRope);
  MURK_FIELD(engine::Ref<engine::BoxCollider>, ropeFeedback);
  MURK_FIELD(engine::Ref<engine::GameObject>, ropeDown);

  void Getrope();
  MURK_OP(Getrope)
  void DownRope();
  MURK_OP(DownRope)

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

class RopeSpawer : public engine::Component {
  MURK_COMPONENT(RopeSpawer, engine::Component)
 public:
  MURK_FIELD(std::vector<engine::Ref<engine::GameObject>>, doorsToSpawn);

  void Start() override;
};
