#pragma once
// On the player's camera: five times a second a ray along the view looks for a usable object and
// offers the interact button while one is in sight; the button (pressed on screen, or by key E
// through the button's own input hook) sends the Interaction message to it, then waits out a
// short cooldown.
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

class InteractionRaycaster : public engine::Component {
  MURK_COMPONENT(InteractionRaycaster, engine::Component)
 public:
  static constexpr float kRayInterval = 0.2f;
  static constexpr float kCooldown = 0.4f;

  MURK_FIELD(engine::LayerMask, interactionLayer);
  MURK_FIELD(float, interactDistance) = 5;
  MURK_FIELD(engine::Ref<engine::Button>, interactionButton);
  MURK_FIELD(bool, isReadyToInteract) = true;

  engine::Task RaycastRoutine();
  MURK_OP(RaycastRoutine)
  void InteractWithObject(engine::GameObject* interactableObject);
  MURK_OP(InteractWithObject)
  void InteractEvent(engine::GameObject* interactObject);
  MURK_OP(InteractEvent)
  engine::Task InteractionCooldown();
  MURK_OP(InteractionCooldown)

  void OnEnable() override;
  void OnDisable() override;

  // Ray loops running for this component right now (one while enabled).
  size_t RunningLoops() const;

 private:
  void Look();
  engine::Coroutine loop_;
  bool offering_ = false;  // the button shows because this ray found something
};
