/*
 * Registers Outline, a component that holds only data for drawing.
 */
#include "engine/ui/outline.h"

#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(Outline)

}  // namespace engine
