/*
 * Registers Recorder and defines the reflected Stats type for tests.
 */
#include "tests/engine/scene/test_components.h"

#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(testing_components::Recorder)

MURK_DEFINE_TYPE(testing_components::Stats)
