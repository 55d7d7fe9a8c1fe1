/*
 * Marks a one-time object used before raising its event, so a listener calling Interact again gets
 * nothing.
 */
#include "interaction/interact_events.h"

#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(InteractCallEvent)
MURK_REGISTER(InteractObject)

void InteractObject::Interact() {
  if (m_used) return;
  if (m_useOneTime) m_used = true;
  Interact_Event.Invoke();
}
