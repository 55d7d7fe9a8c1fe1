#pragma once
// The grinning faces of the dark levels. A Smiler backs away while the flashlight is on it and kills
// on touch; a SmilerEnemy turns to the player and jumps near him once it has gone unseen for a
// while; a SmilerKill zone ends the run with the run-death scare.
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

class PlayerController;

class Smiler : public engine::Component {
  MURK_COMPONENT(Smiler, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::MeshRenderer>, smiler);
  MURK_FIELD(float, smilerSpeed) = -0.1f;   // along its own up, a second, while lit
  MURK_FIELD(float, smileradjust) = -0.2f;  // along its own forward, a second, while lit
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(bool, smilerIsVisible) = false;
  MURK_FIELD(engine::Ref<engine::AudioSource>, smilerSound);

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
};

class SmilerEnemy : public engine::Component {
  MURK_COMPONENT(SmilerEnemy, engine::Component)
 public:
  MURK_FIELD(std::string, playerTag) = "Player";
  MURK_FIELD(float, teleportInterval) = 5;
  MURK_FIELD(float, minDistanceFromPlayer) = 20;
  MURK_FIELD(float, teleportTimer) = 0;  // unseen seconds so far; shown to scripts
  MURK_FIELD(int, jumps) = 0;            // jumps made, for scripts and tests

  void RotateTowardsPlayer();
  MURK_OP(RotateTowardsPlayer)
  bool IsVisibleByPlayerCamera() const;
  MURK_OP(IsVisibleByPlayerCamera)
  // A walkable point near the player, none when the walkable mesh is out of reach.
  std::optional<engine::Vec3> FindRandomPosition() const;
  void TeleportToRandomPosition();
  MURK_OP(TeleportToRandomPosition)

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void Touched(engine::GameObject* other);
  engine::Ref<engine::GameObject> player_;
  engine::Ref<engine::NavMeshAgent> navMeshAgent_;
  engine::Ref<engine::Renderer> m_Renderer_;
};

class SmilerKill : public engine::Component {
  MURK_COMPONENT(SmilerKill, engine::Component)
 public:
  MURK_FIELD(engine::Ref<PlayerController>, playerController);
  MURK_FIELD(engine::Ref<engine::GameObject>, playerObject);

  void Start() override;
  void OnTriggerEnter(engine::Collider* other) override;
};

// The player controller on a collider's object when it is the living player, else null: a touch
// on a player already dying starts no second death.
PlayerController* LivingPlayerOf(engine::GameObject* go);
