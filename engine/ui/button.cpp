/*
 * Pointer clicks, submits and direct calls all pass one guarded Click.
 */
#include "engine/ui/button.h"

#include "engine/scene/reflection_codecs.h"

namespace engine {

void Button::Click() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

MURK_REGISTER(Button)

}  // namespace engine
