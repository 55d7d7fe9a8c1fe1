/*
 * Every late update closes part of the height gap between this sheet and the water object, then
 * passes the sheet's own height to the listed materials. The start snaps straight to the water, so
 * a level does not open with a rise.
 */
#include "levels/pool_water.h"

#include <algorithm>
#include <cmath>

#include "engine/render/material.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

MURK_REGISTER(PoolWater)

void PoolWater::Start() {
  if (engine::GameObject* w = water.Get()) {
    engine::Vec3 p = transform().position();
    transform().SetPosition({p.x, w->transform().position().y, p.z});
  }
  ShowLevel();
}

void PoolWater::LateUpdate() {
  if (engine::GameObject* w = water.Get()) {
    engine::Vec3 p = transform().position();
    float target = w->transform().position().y, gap = target - p.y;
    if (std::abs(gap) > 1e-4f) {
      // A new rise sets the pace: the whole of it in riseTime.
      speed_ = std::max(speed_, std::abs(gap) / std::max(riseTime, 0.01f));
      // The pace holds while the gap shrinks: 11.288 in 2 seconds is 5.644 a second. The minimum
      // keeps the last step from overshooting.
      float step = std::min(std::abs(gap), speed_ * engine::Time::deltaTime());
      transform().SetPosition({p.x, p.y + std::copysign(step, gap), p.z});
    } else {
      // Forgotten once level, or a small later rise would run at the old, faster pace.
      speed_ = 0;
    }
  }
  ShowLevel();
}

void PoolWater::ShowLevel() {
  float y = transform().position().y;
  for (const std::string& name : causticMaterials)
    if (engine::MaterialRef m = engine::MaterialLibrary::Find(name)) m->SetFloat("_WaterLevel", y);
}
