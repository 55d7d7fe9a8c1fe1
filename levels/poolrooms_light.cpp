/*
 * The player's entry starts a coroutine that moves the light's intensity in a straight line from
 * its present value to 1 or 0, as setOn chooses. A light already at or past that end starts no
 * fade.
 */
#include "levels/poolrooms_light.h"

#include <algorithm>

#include "core/tags.h"
#include "engine/physics/collider_components.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

MURK_REGISTER(PoolroomsLight)

void PoolroomsLight::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag(Tags::Player)) return;
  engine::Light* light = poolroomLight.Require("PoolroomsLight.poolroomLight");
  if (!light) return;
  // A second entry during a fade runs a second fade alongside the first.
  if (setOn && light->intensity < 1.f) StartCoroutine(Fade(1.f));
  else if (!setOn && light->intensity > 0.f) StartCoroutine(Fade(0.f));
}

engine::Task PoolroomsLight::Fade(float target) {
  engine::Light* light = poolroomLight.Get();
  if (!light) co_return;
  float start = light->intensity, elapsed = 0;
  for (;;) {
    elapsed += engine::Time::deltaTime();
    // Fetched again on each pass, because the light may have gone during the wait.
    light = poolroomLight.Get();
    if (!light) co_return;
    if (elapsed >= kFadeTime) {
      // Written exactly, so that the entry test later finds the end reached.
      light->intensity = target;
      co_return;
    }
    // From 0.2 towards 1, half a second in: 0.2 + 0.25 * 0.8 = 0.4.
    light->intensity = start + std::clamp(elapsed / kFadeTime, 0.f, 1.f) * (target - start);
    co_await engine::NextFrame();
  }
}
