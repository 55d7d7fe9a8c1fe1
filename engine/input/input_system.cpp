/*
 * Registers one system with the World during static initialisation, then forwards the World's
 * frame start and reset to the static Input calls.
 */
#include "engine/input/input_system.h"

#include "engine/input/input.h"

namespace engine {

void InputSystem::Install() {
  static InputSystem* system = new InputSystem();  // outlives the World's last frame
  World::Get().AddSystem(system);
}

void InputSystem::BeginFrame() { Input::AdvanceFrame(); }
void InputSystem::OnReset() { Input::Reset(); }

namespace {
const bool installed = (InputSystem::Install(), true);
}  // namespace

}  // namespace engine
