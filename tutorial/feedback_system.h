#pragma once
// A tip volume: when the player walks in, the game controller's tip line shows a one-line story or
// guidance tip, at once or when he presses the interact button the volume offers. The volume only
// picks the text (and for some tips how long it stays); the controller shows it.
#include <string>

#include "engine/physics/collider_components.h"
#include "engine/scene/game_object.h"

class FeedbackSystem : public engine::Component {
  MURK_COMPONENT(FeedbackSystem, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, controlGAME);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(std::string, feedbackCode);
  MURK_FIELD(bool, canInteract) = false;
  MURK_FIELD(engine::Ref<engine::Collider>, feedbackCollider);
  MURK_FIELD(engine::Ref<engine::GameObject>, audioFeedback);

  // Shows the tip for feedbackCode; the interact button calls it for interactive tips.
  void FeedbackTXT();
  MURK_OP(FeedbackTXT)

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  // The controller and the player come from the previous level: found again when missing.
  void FindActors();
};
