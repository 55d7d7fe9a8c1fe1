#pragma once
// Small dressing components: turning fans, objects that go after a delay, animation and chair
// events, editor-only markers hidden in play, a very rare surprise, a smoke sensor's blinking diode.
#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"

class Rotator : public engine::Component {
  MURK_COMPONENT(Rotator, engine::Component)
 public:
  MURK_FIELD(int32_t, _rotationSpeed) = 15;  // degrees per second about its own z axis

  void Update() override;
};

class Spin : public engine::Component {
  MURK_COMPONENT(Spin, engine::Component)
 public:
  MURK_FIELD(float, rotationSpeed) = 10;  // degrees per second about its own z axis

  void Update() override;
};

class DestroyDelay : public engine::Component {
  MURK_COMPONENT(DestroyDelay, engine::Component)
 public:
  MURK_FIELD(float, destroyDelay) = 0;

  void Start() override;

 private:
  engine::Task DestroyAfterDelay();
};

class AnimationEvent : public engine::Component {
  MURK_COMPONENT(AnimationEvent, engine::Component)
 public:
  MURK_FIELD(engine::EventList, m_Event);

  void MyNewAnimationEvent();
  MURK_OP(MyNewAnimationEvent)
};

// Hides a marker that only level designers should see.
class DisableOnGame : public engine::Component {
  MURK_COMPONENT(DisableOnGame, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::MeshRenderer>, m_render);

  void Awake() override;
};

// One play in 200000 shows the furry.
class FurryScript : public engine::Component {
  MURK_COMPONENT(FurryScript, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, furry);
  MURK_FIELD(float, randomNumber) = 0;

  static constexpr int kRange = 200000;

  void Start() override;
};

class playchair : public engine::Component {
  MURK_COMPONENT(playchair, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Animator>, chairAnimation);

  void ChairEvent();
  MURK_OP(ChairEvent)
};

class SmokeSensorAnim : public engine::Component {
  MURK_COMPONENT(SmokeSensorAnim, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::MeshRenderer>, Diode);
  MURK_FIELD(float, EmissionIntensity) = 4;
  MURK_FIELD(float, FlashingInterval) = 1;

  static constexpr const char* kEmission = "_EmissionIntensity";

  void DiodeFlashing();
  MURK_OP(DiodeFlashing)

  void Start() override;

 private:
  engine::Task Flashing();
};
