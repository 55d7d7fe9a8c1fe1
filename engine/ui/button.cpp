/*
 * Invokes onClick for pointer, submit and direct clicks alike.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::Click() {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

MURK_REGISTER(Button)

}  // namespace engine
