#pragma once
// The Duller of the dark levels walks straight at the player, never stops and kills on touch; the
// red zone travels with an enemy and floods the screen red while the player is inside it.
#include "atmosphere/lens_test.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"

class Duller : public engine::Component {
  MURK_COMPONENT(Duller, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::GameObject>, duller);  // the visible body
  MURK_FIELD(engine::Ref<engine::GameObject>, gameController);

  // The level's chase tip, for scene events.
  void RunFeedback();
  MURK_OP(RunFeedback)

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Ref<engine::NavMeshAgent> agent_;
  engine::Vec3 asked_;
  bool hasAsked_ = false;
};

class LightControllerEnemy : public engine::Component {
  MURK_COMPONENT(LightControllerEnemy, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, enemyGO);

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  engine::Ref<LensTest> lensTest_;
};
