#pragma once
// A cabinet with up to four doors or drawers; each operation flips its own animator bool
// ("Open1" .. "Open4") and the animator's states move that part.
#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"

class CabinetScript : public engine::Component {
  MURK_COMPONENT(CabinetScript, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Animator>, animator);  // found when it begins

  void Open1();
  MURK_OP(Open1)
  void Open2();
  MURK_OP(Open2)
  void Open3();
  MURK_OP(Open3)
  void Open4();
  MURK_OP(Open4)

  void Start() override;

 private:
  void Flip(const char* parameter);
};
