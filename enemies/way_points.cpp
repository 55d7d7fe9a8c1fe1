/*
 * Registers WayPoints, a component holding only data, with the engine.
 */
#include "enemies/way_points.h"

MURK_REGISTER(WayPoints)
