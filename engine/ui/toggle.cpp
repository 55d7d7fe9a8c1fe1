/*
 * Flips an on/off state from clicks, submits or code through Set, which consults the group,
 * updates the check mark and then tells listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/reflection_codecs.h"
#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  UpdateGraphic();
}

void Toggle::Start() {
  if (ToggleGroup* g = group.Get()) g->EnsureValidState();
}

void Toggle::SetGroup(ToggleGroup* g) {
  group = g;
  if (g && isOn && isActiveAndEnabled()) g->NotifyToggleOn(this, true);
}

void Toggle::Click() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  SetIsOn(!isOn);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn) return;
  ToggleGroup* g = group.Get();
  bool inGroup = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  if (inGroup && !on && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) return;  // one must stay on
  isOn = on;
  UpdateGraphic();
  // The others go off first, so with notify set their listeners hear false before this toggle's
  // hear true.
  if (inGroup && on) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::UpdateGraphic() {
  // A duration of 0 skips the fade and sets the opacity at once.
  if (Graphic* check = graphic.Get()) check->CrossFadeAlpha(isOn ? 1.f : 0.f, 0, true);
}

MURK_REGISTER(Toggle)

}  // namespace engine
