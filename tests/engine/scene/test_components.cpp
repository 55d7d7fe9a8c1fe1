/*
 * Registers Recorder once here, since several test files include its header.
 */
#include "tests/engine/scene/test_components.h"

MURK_REGISTER(testing_components::Recorder)
