#pragma once
// The pool halls' valves and pipes. Each valve raises the water once; the fourth of a visit opens the
// stair. A pipe can be turned as often as the player likes: it groans and its leak stops.
#include "engine/audio/audio_source.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

class PoolRoomsPuzzle : public engine::Component {
  MURK_COMPONENT(PoolRoomsPuzzle, engine::Component)
 public:
  static constexpr int kValvesToOpen = 4;
  // Valves turned in this visit of the level (a valve of a newly loaded level starts it again at 0).
  static int valvesOpen;

  MURK_FIELD(engine::Ref<engine::GameObject>, water);
  MURK_FIELD(engine::Ref<engine::AudioSource>, pipeAS);
  MURK_FIELD(float, moveDistance) = -11.288f;  // the water goes up by minus this
  MURK_FIELD(float, moveDuration) = 2.0f;
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::Button>, pickUP);
  MURK_FIELD(engine::Ref<engine::Collider>, colliderValve);
  MURK_FIELD(engine::Ref<engine::Collider>, stairCollider);
  MURK_FIELD(bool, hasBeenSpun) = false;

  void SpinValve();
  MURK_OP(SpinValve)
  int ValvesOpen() const { return valvesOpen; }
  MURK_OP(ValvesOpen)

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void FindPartners();
  static int countedScene_;
};

class Pipe : public engine::Component {
  MURK_COMPONENT(Pipe, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::AudioSource>, pipeAS);
  MURK_FIELD(engine::Ref<engine::GameObject>, smoke);

  void PipeEvent();
  MURK_OP(PipeEvent)

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
};

// Switches a sound source on: enabled, and playing its clip if it is not already.
void SwitchOn(engine::AudioSource* source);
