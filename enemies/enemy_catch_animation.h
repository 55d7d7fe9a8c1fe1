#pragma once
// The visible catch of a monster's body: when its animator's "KillPlayer" turns on, the body plays
// its catch clip (a lunge), and the clip's event raises onCatchHit, where the scene says what the
// catch does to the player. When the flag turns off the body goes back to its idle clip.
#include <string>

#include "engine/animation/animation_player.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"

class EnemyCatchAnimation : public engine::Component {
  MURK_COMPONENT(EnemyCatchAnimation, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Animator>, animator);       // found up the hierarchy when empty
  MURK_FIELD(engine::Ref<engine::AnimationPlayer>, motion);  // this object's when empty
  MURK_FIELD(std::string, catchClip) = "Catch";
  MURK_FIELD(std::string, idleClip);
  MURK_FIELD(engine::EventList, onCatchHit);

  // The catch clip's event: the moment the catch lands.
  void CatchHit();
  MURK_OP(CatchHit)

  void Awake() override;
  void LateUpdate() override;

 private:
  bool catching_ = false;
};
