#pragma once
// A radar dish set down in the world: it starts turning at once and hums once it is up to speed.
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"

class RotatingRadarScript : public engine::Component {
  MURK_COMPONENT(RotatingRadarScript, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Animator>, animator);
  MURK_FIELD(engine::Ref<engine::GameObject>, rotateRadar);  // the turning part, for scene data
  MURK_FIELD(bool, isRotating) = false;
  MURK_FIELD(float, rotationSpeed) = 20;  // the animation sets the pace
  MURK_FIELD(engine::Ref<engine::AudioSource>, audioRadarRotate);

  static constexpr float kSpinUp = 1.5f;

  engine::Task RadarRoutine();

  void Start() override;
};
