/*
 * Registers the component types that the UI tests use as probes.
 */
#include "tests/engine/ui/ui_probes.h"

#include "engine/scene/reflection_codecs.h"

namespace engine::test {
MURK_REGISTER(DragPad)
MURK_REGISTER(WorldTapper)
MURK_REGISTER(SelectionProbe)
}  // namespace engine::test
