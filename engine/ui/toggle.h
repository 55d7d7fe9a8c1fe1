#pragma once
// An on/off control with a check mark; in a ToggleGroup at most one is on.
#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle_group.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  MURK_COMPONENT(Toggle, Selectable)
 public:
  MURK_FIELD(bool, isOn) = true;
  MURK_FIELD(Ref<Graphic>, graphic);  // the check mark: opaque when on, clear when off
  MURK_FIELD(Ref<ToggleGroup>, group);
  MURK_FIELD(EventListOf<bool>, onValueChanged);

  // Listeners hear only a real change. In a group that allows no switch-off, the toggle that is
  // on stays on until another one turns on.
  void SetIsOn(bool on) { Set(on, true); }
  MURK_OP(SetIsOn)
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  void SetGroup(ToggleGroup* g);
  // As a tap would: flips, when interactable and active.
  void Click();
  MURK_OP(Click)

  void OnPointerClick(PointerEventData& e) override { Click(); }
  void OnSubmit() override { Click(); }
  void Start() override;
  void OnEnable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void UpdateGraphic();
};

}  // namespace engine
