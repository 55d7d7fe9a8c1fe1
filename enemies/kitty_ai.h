#pragma once
// The Kitty of the cat's house. It never chases: while nobody looks, it jumps to the hidden spot
// nearest the player. Offered the one cute thing of the house it takes it, walks to the door,
// opens the way out and blows the player back; anything else, or an empty hand, it refuses with a
// shake and a disapproving sound, and the offering stays in the player's hand.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/packages/head_look.h"
#include "engine/packages/procedural_legs.h"
#include "engine/physics/character_controller.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

class PlayerController;

class KittyAI : public engine::Component {
  MURK_COMPONENT(KittyAI, engine::Component)
 public:
  static constexpr int kCuteAbove = 70;
  static constexpr float kMinJump = 3;        // metres: a nearer spot is no jump
  static constexpr float kDoorReach = 3.5f;
  static constexpr float kBlastRadius = 5;
  static constexpr float kBlastTime = 0.3f;

  MURK_FIELD(engine::Ref<engine::Animator>, kittyAnimator);
  MURK_FIELD(engine::Ref<engine::NavMeshAgent>, kittyAgent);
  MURK_FIELD(engine::Ref<engine::GameObject>, doorLocation);
  MURK_FIELD(bool, receivedItem) = false;
  MURK_FIELD(bool, debugMode) = false;
  MURK_FIELD(engine::Ref<engine::ProceduralLegs>, legs);
  MURK_FIELD(engine::Ref<engine::GameObject>, exitPortal);
  MURK_FIELD(engine::Ref<engine::HeadLook>, lookAnimator);
  MURK_FIELD(engine::Ref<engine::AudioSource>, kittyPortalAudio);
  MURK_FIELD(bool, declining) = false;
  MURK_FIELD(engine::Ref<engine::AudioSource>, disaprove);
  MURK_FIELD(engine::Ref<engine::GameObject>, kittyHand);
  MURK_FIELD(engine::Ref<engine::Renderer>, kittyRenderer);
  MURK_FIELD(int, teleports) = 0;  // jumps made, for scripts and tests

  // The player offers what he holds.
  void Interaction();
  MURK_OP(Interaction)
  // True when the gift is taken.
  bool ReceiveItem();
  MURK_OP(ReceiveItem)
  void DeclineItem();
  MURK_OP(DeclineItem)
  void OpenDoor();
  MURK_OP(OpenDoor)
  // The hidden spot nearest the player, else the nearest of all; null without spots.
  engine::GameObject* FindNearestSpawnPoint();
  void ExplodeItem();
  MURK_OP(ExplodeItem)

  engine::Task IdleState();
  engine::Task LegDelay();
  engine::Task DeclineDelay();
  engine::Task DeclineSoundDelay();
  engine::Task HandleItemReceived();
  engine::Task DoorOpenRoutine();
  engine::Task ApplyExplosionForce(engine::Ref<engine::CharacterController> controller, engine::Vec3 force, float duration);

  void Start() override;

 private:
  void Trigger(const char* name);
  std::vector<engine::Ref<engine::GameObject>> kittySpawnPoints_;
  engine::Ref<engine::GameObject> playerTransform_;
  engine::Ref<PlayerController> playerCon_;
  bool saidNoSpawns_ = false;
};
