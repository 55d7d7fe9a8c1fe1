#pragma once
// The picture exit: entering it with every picture paper of the level found wins the level;
// otherwise the current tip comes up. A way on (a GoToLevel on the same object) is offered on the
// win panel's way-on button.
#include "engine/physics/collider_components.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class GameControll;

class GameEndTrigger : public engine::Component {
  MURK_COMPONENT(GameEndTrigger, engine::Component)
 public:
  MURK_FIELD(engine::Ref<GameControll>, m_gameControll);

  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void OfferWayOn();
};
