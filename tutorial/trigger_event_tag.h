#pragma once
// A volume that raises its scene events for colliders of one tag: on entry, on leaving, and every
// physics step while one stays inside. The tutorial's name for the scares' tagged volume, which
// behaves exactly so.
#include "enemies/scares.h"

class Trigger_Event_Tag : public MonsterTrigger {
  MURK_COMPONENT(Trigger_Event_Tag, MonsterTrigger)
};
