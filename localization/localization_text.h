#pragma once
// Text widgets filled from the game's text tables by the entry the scene names: (section, key)
// or (section, key, sub-key). They read the table when they are created.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/ui/text.h"

class Localization_Text_2Values : public engine::Component {
  MURK_COMPONENT(Localization_Text_2Values, engine::Component)
 public:
  MURK_FIELD(std::string, value01);
  MURK_FIELD(std::string, value02);
  MURK_FIELD(engine::Ref<engine::Text>, UI_Text);

  void Awake() override;
};

class Localization_Text_3Values : public engine::Component {
  MURK_COMPONENT(Localization_Text_3Values, engine::Component)
 public:
  MURK_FIELD(std::string, value01);
  MURK_FIELD(std::string, value02);
  MURK_FIELD(std::string, value03);
  MURK_FIELD(engine::Ref<engine::Text>, UI_Text);

  void Awake() override;
};
