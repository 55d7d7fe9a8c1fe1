/*
 * Keeps a group's toggles exclusive, finding the members by a world search on each call instead of
 * storing a list. Toggle::Set calls NotifyToggleOn once it is on, and TurnOthersOff then clears
 * the rest. EnsureValidState settles the state when the group or a member starts.
 */
#include "engine/ui/toggle_group.h"

#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/ui/toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : World::Get().FindAll<Toggle>())
    if (t->group.Get() == this && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles())
    if (t->isOn) out.push_back(t);
  return out;
}

void ToggleGroup::TurnOthersOff(const Toggle* keep, bool notify) {
  // Listeners may destroy toggles: hold them by reference.
  std::vector<Ref<Toggle>> others;
  for (Toggle* t : Toggles())
    if (t != keep && t->isOn) others.emplace_back(t);
  for (auto& ref : others) {
    Toggle* t = ref.Get();
    // An earlier listener may have destroyed this toggle or already turned it off.
    if (!t || !t->isOn) continue;
    // Turned off directly: the group rule would keep the last one on.
    t->isOn = false;
    t->UpdateGraphic();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::EnsureValidState() {
  if (allowSwitchOff || !isActiveAndEnabled()) return;
  std::vector<Toggle*> on = ActiveToggles();
  if (on.empty()) {
    std::vector<Toggle*> all = Toggles();
    if (!all.empty()) all.front()->SetIsOn(true);
  } else if (on.size() > 1) {
    // Keeps the first one in search order.
    NotifyToggleOn(on.front());
  }
}

MURK_REGISTER(ToggleGroup)

}  // namespace engine
