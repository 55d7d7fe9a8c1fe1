/*
 * Registers Trigger_Event_Tag with the engine; MonsterTrigger supplies all its behaviour.
 */
#include "tutorial/trigger_event_tag.h"

#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(Trigger_Event_Tag)
