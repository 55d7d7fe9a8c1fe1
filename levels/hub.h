#pragma once
// The hub: HubLoader takes the player there behind the curtain (eight seconds of "THE HUB"),
// HubManager keeps shut each of the hub's elevators whose level the player has not reached, and
// HubElevatorDoor makes an elevator's shut state real: its door can't be used, its lamp is red.
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class HubLoader : public engine::Component {
  MURK_COMPONENT(HubLoader, engine::Component)
 public:
  static constexpr float kCurtainTime = 8;

  MURK_FIELD(engine::Ref<engine::GameObject>, gameControlVar);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::GameObject>, theHubCanva);

  void LoadHub();
  MURK_OP(LoadHub)
  void EnableHub();
  MURK_OP(EnableHub)
  void DisableHub();
  MURK_OP(DisableHub)

  void Awake() override;

 private:
  engine::Task HubSequence();
  void SetListener(bool on);
};

class HubManager : public engine::Component {
  MURK_COMPONENT(HubManager, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, gameControlVar);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::Animator>, elevatorAnim_level1);
  MURK_FIELD(engine::Ref<engine::Animator>, elevatorAnim_level2);
  MURK_FIELD(engine::Ref<engine::Animator>, elevatorAnim_levelFun);
  MURK_FIELD(engine::Ref<engine::Animator>, elevatorAnim_PoolRooms);
  MURK_FIELD(engine::Ref<engine::GameObject>, level1UN);
  MURK_FIELD(engine::Ref<engine::GameObject>, level1LO);
  MURK_FIELD(engine::Ref<engine::Collider>, level1Co);
  MURK_FIELD(engine::Ref<engine::GameObject>, level2UN);
  MURK_FIELD(engine::Ref<engine::GameObject>, level2LO);
  MURK_FIELD(engine::Ref<engine::Collider>, level2Co);
  MURK_FIELD(engine::Ref<engine::GameObject>, levelFunUN);
  MURK_FIELD(engine::Ref<engine::GameObject>, levelFunLO);
  MURK_FIELD(engine::Ref<engine::Collider>, levelFunCo);

  void Awake() override;
  void Start() override;
};

class HubElevatorDoor : public engine::Component {
  MURK_COMPONENT(HubElevatorDoor, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Animator>, elevatorAnim);
  MURK_FIELD(engine::Ref<engine::Collider>, door);  // the collider the interaction ray finds
  MURK_FIELD(engine::Ref<engine::GameObject>, openLamp);
  MURK_FIELD(engine::Ref<engine::GameObject>, closedLamp);

  bool closed() const;
  void LateUpdate() override;

 private:
  int shown_ = -1;  // the state last shown; -1 none yet
};
