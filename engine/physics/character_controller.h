#pragma once
// The capsule of the player (and anything that walks that way): collide-and-slide moves, steps,
// slopes, a grounded flag, and a hit report to the object's components for each thing it touches.
#include "engine/physics/collider_components.h"

namespace engine {

class CharacterController;

struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;  // null for a collider that has no component
  GameObject* gameObject = nullptr;
  Vec3 point, normal, moveDirection;
  float moveLength = 0;
  std::string material;  // the touched collider's physics material
};

class CharacterController : public Collider {
  MURK_COMPONENT(CharacterController, Collider)
 public:
  MURK_FIELD(float, height) = 2.0f;
  MURK_FIELD(float, radius) = 0.5f;
  MURK_FIELD(float, slopeLimit) = 45.0f;
  MURK_FIELD(float, stepOffset) = 0.3f;
  MURK_FIELD(float, skinWidth) = 0.02f;
  MURK_FIELD(bool, detectCollisions) = true;
  // State, refreshed by each move.
  MURK_FIELD(bool, isGrounded) = false;
  MURK_FIELD(Vec3, velocity);

  // Moves by a displacement, sliding along what it meets. Returns where it was blocked.
  CollisionFlags Move(Vec3 displacement);
  void MoveBy(Vec3 displacement) { Move(displacement); }
  MURK_OP(MoveBy)
  // Moves at a speed (metres a second) with gravity; true when grounded afterwards.
  bool SimpleMove(Vec3 speed);
  MURK_OP(SimpleMove)
  CollisionFlags collisionFlags() const { return flags_; }
  CharacterBody* Character() const;

  void Sync() override;

 protected:
  ColliderDesc Describe() const override { return {}; }
  void Create() override;
  void Remove() override;

 private:
  CollisionFlags After(CollisionFlags flags);
  CharacterHandle character_;
  CollisionFlags flags_;
};

}  // namespace engine
