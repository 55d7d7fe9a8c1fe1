#pragma once
// A push button. onClick holds the scene's calls and the listeners code adds; RemoveAllListeners
// drops only the latter, so a trigger that takes the button over replaces what code added
// before it and leaves the scene's calls alone.
#include "engine/scene/event_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  MURK_COMPONENT(Button, Selectable)
 public:
  MURK_FIELD(EventList, onClick);

  // As a tap would: nothing when the button is not interactable or not active and enabled.
  void Click();
  MURK_OP(Click)

  void OnPointerClick(PointerEventData& e) override { Click(); }
  void OnSubmit() override { Click(); }
};

}  // namespace engine
