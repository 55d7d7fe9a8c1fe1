/*
 * Chooses the wording for the device and writes it into the text component each time the object is
 * enabled. For the desktop wording it looks up the bound keys first, in the order of the actions
 * list, because a key's position is its placeholder number.
 */
#include "tutorial/controls_text.h"

#include "engine/base/log.h"
#include "engine/input/input_bindings.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/reflection_codecs.h"
#include "localization/localization_controller.h"

MURK_REGISTER(ControlsText)

std::string ControlsText::Wording() const {
  if (engine::SystemInfo::touchScreen) return LocalizationController::Text(section, touchKey);
  std::vector<std::string> keys;
  keys.reserve(actions.size());
  for (const std::string& action : actions) {
    std::string key(engine::PrimaryKey(action));
    if (key.empty()) engine::Log::Warning("ControlsText '{}': no key is bound to '{}'", name(), action);
    // An unbound action still takes a place, so later keys keep their numbers: if the second of
    // three is unbound, {1} becomes "?" and {2} still names the third.
    keys.push_back(key.empty() ? "?" : key);
  }
  return LocalizationController::Format(section, desktopKey, keys);
}

void ControlsText::OnEnable() {
  if (!UI_Text) UI_Text = GetComponent<engine::Text>();
  if (engine::Text* t = UI_Text.Require("ControlsText.UI_Text")) t->SetText(Wording());
}
