/*
 * Two of these components start or stop a lamp's flicker cycle, one by distance and one by key,
 * and the third moves a light's brightness along a sine of the clock. Calling Flicker on every
 * frame does not restart a lamp, because a triggered cycle returns early.
 */
#include "atmosphere/flickering_control.h"

#include <cmath>

#include "core/layers.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

MURK_REGISTER(FlickeringControl)
MURK_REGISTER(SpacebarToFlicker)
MURK_REGISTER(EmergencyLightFlicker)

void FlickeringControl::Update() {
  engine::Vec3 centre = transform().position();
  for (engine::Collider* c : engine::Physics::OverlapSphere(centre, minLightDistance, 1u << GameLayers::Flicker)) {
    LightFlickering* lamp = c->gameObject()->GetComponent<LightFlickering>();
    if (!lamp) continue;
    if (engine::Distance(lamp->transform().position(), centre) <= minLightDistance) lamp->Flicker();
    else lamp->StopFlickering();
  }
}

void SpacebarToFlicker::Update() {
  if (engine::Input::GetKeyDown("Space"))
    if (LightFlickering* lamp = lightFlickering.Get()) lamp->Flicker();
}

void EmergencyLightFlicker::Start() {
  lightSource = GetComponent<engine::Light>();
  if (engine::Light* light = lightSource.Get()) baseIntensity = light->intensity;
}

void EmergencyLightFlicker::Update() {
  engine::Light* light = lightSource.Get();
  if (!light) return;
  // The absolute sine falls to zero every pi times baseFlickerTime, about 1.26 seconds at 0.4, so
  // the light dips to 0.5 that often.
  float swing = std::min(1.f, std::fabs(std::sin(static_cast<float>(engine::Time::time()) / baseFlickerTime)));
  light->intensity = 0.5f + (baseIntensity - 0.5f) * swing;
}
