#pragma once
// Objects a scene shows only on some devices: the heavy ones only at High graphics, and the
// phone or the desktop variant of a control or hint.
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

// Shows deactivateObj when "GraphicsQuality" is "High"; otherwise leaves it as the scene has it.
class HighOnly : public engine::Component {
  MURK_COMPONENT(HighOnly, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, deactivateObj);

  void Start() override;
};

// Shows one variant: androidGO, the phone one, on a touch device; iosGO, which holds the desktop
// variant in this build, everywhere else.
class PlatformSpecificActivator : public engine::Component {
  MURK_COMPONENT(PlatformSpecificActivator, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, androidGO);
  MURK_FIELD(engine::Ref<engine::GameObject>, iosGO);

  void Start() override;
};
