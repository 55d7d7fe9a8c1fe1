#include "atmosphere/day_sky.h"

#include <algorithm>
#include <cmath>

#include "core/tags.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"

MURK_REGISTER(DaySky)

using engine::Color;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

// The sun rises in the east at 6, stands highest at noon and sets in the west at 18; the moon
// runs the same path twelve hours later.
Vec3 SunDirection(float hour) {
  float a = (hour - 6.f) / 12.f * kPi;
  // Tilted toward the south so the noon sun is not straight overhead.
  return Vec3{std::cos(a), std::sin(a) * 0.85f, -std::sin(a) * 0.35f}.Normalized();
}

float Elevation(float hour) { return SunDirection(hour).y; }

// True when the clock passed `mark` going from `from` to `to` (the hour wraps at 24).
bool Passed(float from, float to, float mark) {
  if (from < 0) return false;
  if (from <= to) return from < mark && mark <= to;
  return mark > from || mark <= to;
}

}  // namespace

void DaySky::Start() {
  if (!clock) clock = engine::FindObjectOfType<engine::SkyTimeOfDay>();
  if (!clock) engine::Log::Warning("DaySky '{}' has no clock; the sky stays as it is", name());
  if (engine::SkyTimeOfDay* c = clock.Get()) {
    wasNight_ = c->IsNight();
    Apply(c->hour);
  }
}

float DaySky::Daylight() const {
  engine::SkyTimeOfDay* c = clock.Get();
  if (!c) return 1;
  return std::clamp((Elevation(c->hour) + 0.08f) / 0.3f, 0.f, 1.f);
}

void DaySky::Update() {
  engine::SkyTimeOfDay* c = clock.Get();
  if (!c) return;
  float hour = c->hour;
  if (Passed(lastHour_, hour, duskHour)) duskEvent.Invoke();
  bool night = c->IsNight();
  if (wasNight_ && !night) daybreakEvent.Invoke();
  wasNight_ = night;
  Apply(hour);
}

void DaySky::Apply(float hour) {
  lastHour_ = hour;
  float elevation = Elevation(hour);
  float day = Daylight();
  // Dusk and dawn colour the sky while the sun is near the horizon.
  float twilight = std::clamp(1.f - std::abs(elevation) / 0.28f, 0.f, 1.f);
  Color sky = Lerp(Lerp(nightSky, daySky, day), duskSky, twilight * 0.7f);
  Color ambient = Lerp(nightAmbient, dayAmbient, day);
  if (engine::RenderEnvironment* env = environment.Get()) {
    env->fogColor = sky;
    env->ambientLight = ambient;
  }
  if (engine::Camera* cam = engine::Camera::main()) {
    cam->backgroundColor = sky;
    if (farClip > 0) cam->farClipPlane = farClip;
  }

  Vec3 toSun = SunDirection(hour);
  bool sunUp = elevation > -0.05f;
  Vec3 toLight = sunUp ? toSun : toSun * -1.f;
  if (engine::Light* light = sun.Get()) {
    light->transform().SetRotation(engine::Quat::LookRotation(toLight * -1.f));
    float low = std::clamp(std::abs(toLight.y) / 0.25f, 0.f, 1.f);  // fades in as it rises
    light->color = sunUp ? Lerp(duskSky, sunColor, std::clamp(elevation / 0.4f, 0.f, 1.f)) : moonColor;
    light->intensity = (sunUp ? sunIntensity : moonIntensity) * low;
  }
  // The discs hang at a fixed distance from the eye, so they stay on the sky as the player walks.
  engine::Camera* eye = engine::Camera::main();
  Vec3 from = eye ? eye->transform().position() : transform().position();
  if (engine::GameObject* disc = sunDisc.Get()) {
    disc->SetActive(elevation > -0.1f);
    disc->transform().SetPosition(from + toSun * discDistance);
  }
  if (engine::GameObject* disc = moonDisc.Get()) {
    disc->SetActive(elevation < 0.1f);
    disc->transform().SetPosition(from - toSun * discDistance);
  }
  bool lampsOn = day < 0.5f;
  for (const auto& l : nightLights)
    if (engine::GameObject* lamp = l.Get(); lamp && lamp->activeSelf() != lampsOn) lamp->SetActive(lampsOn);
  if (engine::AudioSource* a = dayAmbience.Get()) a->volume = ambienceVolume * day;
  if (engine::AudioSource* a = nightAmbience.Get()) a->volume = ambienceVolume * (1.f - day);
}
