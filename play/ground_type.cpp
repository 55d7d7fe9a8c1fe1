/*
 * Defines the type information for the GroundType record its header declares.
 */
#include "play/ground_type.h"

#include "engine/scene/reflection_codecs.h"

MURK_DEFINE_TYPE(GroundType)
