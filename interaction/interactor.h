#pragma once
// Looks every frame for an InteractableObject under the view centre, swaps the crosshair icon to
// show what is in sight, and uses it on a press of key E or of its on-screen button. It raises the
// object's event directly, so the object's cooldown does not apply.
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "interaction/interactable_object.h"

class Interactor : public engine::Component {
  MURK_COMPONENT(Interactor, engine::Component)
 public:
  MURK_FIELD(engine::LayerMask, interactableLayerMask) = engine::LayerMask{8};
  MURK_FIELD(engine::EventList, onInteract);  // kept for scene data; the interactor never raises it
  MURK_FIELD(engine::Ref<InteractableObject>, interactable);
  MURK_FIELD(engine::Ref<engine::Image>, interactImage);
  MURK_FIELD(engine::SpriteRef, defaultIcon);
  MURK_FIELD(engine::SpriteRef, defaultInteractIcon);
  MURK_FIELD(engine::Vec2, defaultIconSize);
  MURK_FIELD(engine::Vec2, defaultInteractIconSize);
  MURK_FIELD(engine::Ref<engine::Button>, buttonInteract);
  MURK_FIELD(int, interactDistance) = 2;
  MURK_FIELD(bool, interactPressedLastFrame) = false;

  void OnInteractButtonPressed();
  MURK_OP(OnInteractButtonPressed)

  void Start() override;
  void Update() override;

 private:
  void ShowIcon(const engine::SpriteRef& sprite, engine::Vec2 size);
  engine::Ref<engine::GameObject> lastLogged_;  // the log names a hit collider once, not every frame
};
