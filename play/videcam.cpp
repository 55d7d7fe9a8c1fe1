/*
 * Defines the type data for Videcam, a record without behaviour.
 */
#include "play/videcam.h"

#include "engine/scene/reflection_codecs.h"

MURK_DEFINE_TYPE(Videcam)
