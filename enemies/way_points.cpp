/*
 * Registers the waypoint marker, a type with no behaviour of its own.
 */
#include "enemies/way_points.h"

#include "engine/scene/reflection_codecs.h"

MURK_REGISTER(WayPoints)
