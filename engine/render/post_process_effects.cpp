/*
 * Gives each effect record its MURK_DEFINE_TYPE line, outside the namespace, hence the qualified
 * names.
 */
#include "engine/render/post_process_effects.h"

#include "engine/scene/reflection_codecs.h"

MURK_DEFINE_TYPE(engine::LensDistortion)
MURK_DEFINE_TYPE(engine::ColorAdjustments)
MURK_DEFINE_TYPE(engine::Vignette)
MURK_DEFINE_TYPE(engine::Tonemapping)
MURK_DEFINE_TYPE(engine::Bloom)
MURK_DEFINE_TYPE(engine::PaniniProjection)
MURK_DEFINE_TYPE(engine::ChromaticAberration)
MURK_DEFINE_TYPE(engine::FilmGrain)
