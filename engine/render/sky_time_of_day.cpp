/*
 * Moves the hour on each frame, keeps it within one day, and answers the night and fog questions
 * from the component's fields.
 */
#include "engine/render/sky_time_of_day.h"

#include <cmath>

#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine {

MURK_REGISTER(SkyTimeOfDay)

void SkyTimeOfDay::SetHour(float h) {
  if (!std::isfinite(h)) return;
  // fmod keeps the sign, so -27 becomes -3 here and the next line turns it into 21.
  h = std::fmod(h, 24.f);
  hour = h < 0 ? h + 24.f : h;
}

bool SkyTimeOfDay::IsNight() const {
  if (nightStartHour <= nightEndHour) return hour >= nightStartHour && hour < nightEndHour;
  return hour >= nightStartHour || hour < nightEndHour;
}

bool SkyTimeOfDay::FogAllowed() {
  const SkyTimeOfDay* sky = FindObjectOfType<SkyTimeOfDay>();
  return !sky || !sky->isActiveAndEnabled() || sky->fog;
}

void SkyTimeOfDay::Update() {
  if (dayLengthMinutes <= 0) return;
  SetHour(hour + Time::deltaTime() * 24.f / (dayLengthMinutes * 60.f));
}

}  // namespace engine
