/*
 * Polls one named button every Update and invokes its calls on the frame it goes down; an empty
 * name does nothing.
 */
#include "engine/input/input_button_events.h"

#include "engine/input/input.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

namespace engine {

MURK_REGISTER(InputButtonEvents)

void InputButtonEvents::Update() {
  if (button.empty() || (!whilePaused && Time::timeScale() == 0)) return;
  if (Input::GetButtonDown(button)) onPress.Invoke();
}

}  // namespace engine
