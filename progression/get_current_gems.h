#pragma once
// A gem label: shows the gem balance each time it becomes visible.
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

class GetCurrentGems : public engine::Component {
  MURK_COMPONENT(GetCurrentGems, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Text>, textGems);

  void OnEnable() override;
};
