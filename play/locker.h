#pragma once
// A walk-in locker. Standing in its volume offers the interact button; a press moves a hide camera
// from the player's view in front of the locker and then inside it, and takes the player's tag,
// layer, meshes and capsule away so nothing finds him; a second press brings the view back out.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

class locker : public engine::Component {
  MURK_COMPONENT(locker, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, hidePosition);          // a transform in front of the locker
  MURK_FIELD(engine::Ref<engine::GameObject>, insideClosetPosition);  // a transform inside it
  MURK_FIELD(engine::Ref<engine::GameObject>, mainCamera);
  MURK_FIELD(engine::Ref<engine::GameObject>, hideCamera);  // starts inactive
  MURK_FIELD(float, enterSpeed) = 1;  // seconds of each move on the way in
  MURK_FIELD(float, leaveSpeed) = 1;  // seconds of the move on the way out
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::Button>, interactButton);
  MURK_FIELD(engine::Ref<engine::Animator>, closetAnimator);  // int parameter "Open": 1 open, 0 closed
  MURK_FIELD(bool, isHiding) = false;
  MURK_FIELD(std::vector<engine::Ref<engine::SkinnedMeshRenderer>>, playerMeshes);
  MURK_FIELD(engine::Ref<engine::CharacterController>, playerController);

  void ToggleHide();
  MURK_OP(ToggleHide)
  engine::Task HideInCloset();
  MURK_OP(HideInCloset)
  engine::Task ExitCloset();
  MURK_OP(ExitCloset)

  // True while a sequence moves the camera; presses then are ignored.
  bool Moving() const { return moving_; }

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void FindPlayer();
  void SetOpen(int open);
  // Blends the hide camera from where it is to target's pose over `seconds` of game time, ending on it.
  engine::Task MoveCamera(engine::GameObject* target, float seconds);
  bool moving_ = false;
};
