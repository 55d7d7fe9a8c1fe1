#pragma once
// How this run began, set by the menu (or a level scene started alone): a new game skipping the
// intro, a continue, or neither. One instance per run, kept across scene changes.
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

class SaveVariables : public engine::Component {
  MURK_COMPONENT(SaveVariables, engine::Component)
 public:
  MURK_FIELD(bool, skipIntro) = false;
  MURK_FIELD(bool, newGame) = false;

  static inline engine::Ref<SaveVariables> _instance;

  void Awake() override;
};
