#pragma once
// A usable object for the Interactor (and for the Interaction message): its use raises onInteract,
// at most once per cooldown when it comes through the message.
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ui_assets.h"

class InteractableObject : public engine::Component {
  MURK_COMPONENT(InteractableObject, engine::Component)
 public:
  static constexpr int kMaxId = 999999999;

  MURK_FIELD(engine::EventList, onInteract);
  MURK_FIELD(int, ID) = 0;
  MURK_FIELD(engine::SpriteRef, interactIcon);
  MURK_FIELD(engine::Vec2, iconSize);
  MURK_FIELD(float, interactCooldown) = 0.5f;
  MURK_FIELD(bool, canInteract) = true;

  void Interaction();
  MURK_OP(Interaction)
  void TryInteract();
  MURK_OP(TryInteract)
  engine::Task InteractCooldownRoutine();
  MURK_OP(InteractCooldownRoutine)

  void OnEnable() override;
  void Start() override;
};
