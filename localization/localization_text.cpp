/*
 * Fills a text widget once, in Awake, from the entry named by the value fields; a later change of
 * language does not reach it.
 */
#include "localization/localization_text.h"

#include "engine/scene/game_object.h"
#include "engine/scene/reflection_codecs.h"
#include "localization/localization_controller.h"

MURK_REGISTER(Localization_Text_2Values)
MURK_REGISTER(Localization_Text_3Values)

namespace {

// The widget of the same object when the scene names none.
engine::Text* Widget(engine::Component* self, engine::Ref<engine::Text>& ref) {
  // The parameter is a reference to the component's field, so the widget found stays stored there.
  if (!ref) ref = self->GetComponent<engine::Text>();
  return ref.Require("UI_Text");
}

}  // namespace

void Localization_Text_2Values::Awake() {
  if (engine::Text* t = Widget(this, UI_Text)) t->text = LocalizationController::Text(value01, value02);
}

void Localization_Text_3Values::Awake() {
  if (engine::Text* t = Widget(this, UI_Text)) t->text = LocalizationController::Text(value01, value02, value03);
}
