/*
 * Forwards the frame start and the world reset to Input.
 */
#include "engine/input/input_system.h"

#include "engine/input/input.h"
#include "engine/scene/engine_system.h"

namespace engine {

void InputSystem::Install() { InstallSystem<InputSystem>(); }

void InputSystem::BeginFrame() { Input::AdvanceFrame(); }
void InputSystem::OnReset() { Input::Reset(); }

namespace {
// The comma gives the void call a value, so initialising this constant installs the system.
const bool installed = (InputSystem::Install(), true);
}  // namespace

}  // namespace engine
