#pragma once
// Water effects near water: the close-up water shows only while something is in the volume, and
// the expensive effects only on "High" graphics quality.
#include "engine/scene/game_object.h"

class triggerOptimizer : public engine::Component {
  MURK_COMPONENT(triggerOptimizer, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, waterD);
  MURK_FIELD(engine::Ref<engine::GameObject>, waterEffectD);
  MURK_FIELD(engine::Ref<engine::GameObject>, waterEffect);

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void Near(bool on);
};
