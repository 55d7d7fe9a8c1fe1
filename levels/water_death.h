#pragma once
// Deep water: the player who falls in loses the controls, goes under (the view sinks into green
// murk and the world's sounds go dull), and five seconds later is put back at the spawn point and
// dies of it. One drowning at a time.
#include "engine/audio/audio_source.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/game_object.h"

class PlayerController;

class WaterDeath : public engine::Component {
  MURK_COMPONENT(WaterDeath, engine::Component)
 public:
  static constexpr float kDrownTime = 5.f;
  static constexpr int kDrownDamage = 500;
  static constexpr float kMuffledVolume = 0.35f;  // of the game's volume while under

  MURK_FIELD(engine::Ref<engine::GameObject>, spawnPoint);
  MURK_FIELD(engine::Ref<PlayerController>, player);
  MURK_FIELD(engine::Ref<engine::AudioSource>, waterDeathAudio);
  MURK_FIELD(engine::Ref<engine::Collider>, collider);
  // Shown while the player is under: a post-processing volume that tints and blurs the view.
  MURK_FIELD(engine::Ref<engine::GameObject>, underwaterView);

  void WaterDeathCall();
  MURK_OP(WaterDeathCall)
  bool IsDrowning() const { return drowning_; }
  MURK_OP(IsDrowning)

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Task Drown();
  void Surface();
  bool drowning_ = false;
  float volumeBefore_ = 1;
};
