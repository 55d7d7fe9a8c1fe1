#pragma once
// Keeps at most one of its toggles on. Its toggles are the active ones whose group is this.
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
  MURK_COMPONENT(ToggleGroup, Component)
 public:
  MURK_FIELD(bool, allowSwitchOff) = false;  // when false, one toggle is always on

  std::vector<Toggle*> Toggles() const;
  std::vector<Toggle*> ActiveToggles() const;  // those that are on
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  void SetAllTogglesOff(bool notify = true) { TurnOthersOff(nullptr, notify); }
  // Turns every other toggle off (they tell their listeners when notify is set).
  void NotifyToggleOn(Toggle* on, bool notify = true) { TurnOthersOff(on, notify); }
  // With no switch-off allowed: turns the first on when none is, and all but one off when several are.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }

 private:
  void TurnOthersOff(const Toggle* keep, bool notify);
};

}  // namespace engine
