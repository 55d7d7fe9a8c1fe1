#pragma once
// The night hunter of levels with a day-night cycle: at night it walks straight at the player; by
// day, or while the player is dying, it is gone (no body, no collider, no agent). Touching it kills.
#include <vector>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/renderer.h"
#include "engine/render/sky_time_of_day.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class PlayerController;

class EnemyAI : public engine::Component {
  MURK_COMPONENT(EnemyAI, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::NavMeshAgent>, agent);
  MURK_FIELD(engine::Ref<engine::GameObject>, playerObject);
  MURK_FIELD(engine::Ref<PlayerController>, playerController);
  MURK_FIELD(engine::Ref<engine::SkyTimeOfDay>, dayNightManager);

  // state
  MURK_FIELD(std::vector<engine::Ref<engine::Renderer>>, enemyRenderers);

  void DisableEnemy();
  MURK_OP(DisableEnemy)
  void EnableEnemy();
  MURK_OP(EnableEnemy)

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void SetBodyShown(bool on);
  bool warnedClock_ = false;
};
