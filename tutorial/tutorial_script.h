#pragma once
// The older tutorial overlay: shown once per install, with the drag-to-look instruction.
#include "engine/scene/game_object.h"

class TutorialScript : public engine::Component {
  MURK_COMPONENT(TutorialScript, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, tutorialGO);
  MURK_FIELD(engine::Ref<engine::GameObject>, moveScreenGO);

  void Start() override;
};
