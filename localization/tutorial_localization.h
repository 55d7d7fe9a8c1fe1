#pragma once
// The tutorial screen's two texts, taken from the text table each time the screen shows.
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"

class TutorialLocalization : public engine::Component {
  MURK_COMPONENT(TutorialLocalization, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Text>, moveScreen);
  MURK_FIELD(engine::Ref<engine::Text>, walkText);

  void OnEnable() override;
};
