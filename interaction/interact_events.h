#pragma once
// Two plain receivers that turn a use into the scene's event: InteractCallEvent raises its event
// whenever it is called; InteractObject (the tap-to-use target) can be limited to one use.
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"

class InteractCallEvent : public engine::Component {
  MURK_COMPONENT(InteractCallEvent, engine::Component)
 public:
  MURK_FIELD(engine::EventList, interactEvent);

  void InteractCall() { interactEvent.Invoke(); }
  MURK_OP(InteractCall)
};

class InteractObject : public engine::Component {
  MURK_COMPONENT(InteractObject, engine::Component)
 public:
  MURK_FIELD(engine::EventList, Interact_Event);
  // The slot-inventory item that must be used on it; -1 needs none. The caller checks it.
  MURK_FIELD(int, m_itemToInteractId) = -1;
  MURK_FIELD(bool, m_useOneTime) = false;
  MURK_FIELD(bool, m_removeItemAfterUse) = false;
  MURK_FIELD(bool, m_used) = false;

  void Interact();
  MURK_OP(Interact)
};
