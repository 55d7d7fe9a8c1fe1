#pragma once
// A vent with one chance per visit: the player passing under it has a one in ten chance of a burst
// of smoke and noise five to twelve seconds later.
#include "engine/audio/audio_source.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/game_object.h"
#include "engine/scene/coroutine.h"

class VentEventTrigger : public engine::Component {
  MURK_COMPONENT(VentEventTrigger, engine::Component)
 public:
  static constexpr float kChance = 0.1f, kMinDelay = 5, kMaxDelay = 12;
  MURK_FIELD(engine::Ref<engine::GameObject>, smokeObject);

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Task VentEvent(float delay);
  engine::AudioSource* audioSource = nullptr;
  engine::Collider* ventCollider = nullptr;
};
