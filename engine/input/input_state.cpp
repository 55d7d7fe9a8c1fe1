/*
 * Builds the one shared input model on first use and logs an unknown name only while it is absent
 * from the model's warned set.
 */
#include "engine/input/input_state.h"

#include "engine/base/log.h"

namespace engine {

InputState& TheInputState() {
  static InputState* state = new InputState();  // never freed: see the header
  return *state;
}

void WarnUnknownInputOnce(std::string_view what, std::string_view name) {
  std::string key = std::string(what) + ":" + std::string(name);
  if (!TheInputState().warned.insert(key).second) return;
  Log::Warning("Input: unknown {} '{}'", what, name);
}

}  // namespace engine
