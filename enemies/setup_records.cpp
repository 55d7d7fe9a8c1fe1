/*
 * Defines the reflection data for the header's three record types.
 */
#include "enemies/setup_records.h"

#include "engine/scene/reflection_codecs.h"

MURK_DEFINE_TYPE(LevelSetup)
MURK_DEFINE_TYPE(EnemySetup)
MURK_DEFINE_TYPE(DifficultSetup)
