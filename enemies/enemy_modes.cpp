/*
 * Defines the reflection side of both mode records; no logic.
 */
#include "enemies/enemy_modes.h"

#include "enemies/enemy.h"
#include "engine/scene/reflection_codecs.h"

MURK_DEFINE_TYPE(EnemyModes)
MURK_DEFINE_TYPE(DifficultyModes)
