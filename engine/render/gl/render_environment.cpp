/*
 * Keeps the enabled environment components in a list ordered by when they were enabled, and reads
 * the fog and ambient light in force from its far end. Dead handles are skipped when reading and
 * dropped at the next enable or disable.
 */
#include "engine/render/gl/render_environment.h"

#include <algorithm>
#include <vector>

#include "engine/render/sky_time_of_day.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(RenderEnvironment)

namespace {
// Weak handles: a world reset frees objects without disabling them first.
std::vector<Ref<RenderEnvironment>>& Enabled() {
  static std::vector<Ref<RenderEnvironment>> list;
  return list;
}
}  // namespace

void RenderEnvironment::OnEnable() {
  // Removing any earlier entry first prevents duplicates and moves a component enabled again to
  // the end, where it wins.
  OnDisable();
  Enabled().emplace_back(this);
}

void RenderEnvironment::OnDisable() {
  std::erase_if(Enabled(), [this](const Ref<RenderEnvironment>& r) { return !r || r.Get() == this; });
}

RenderEnvironment* RenderEnvironment::Current() {
  auto& list = Enabled();
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (RenderEnvironment* e = it->Get(); e && e->isActiveAndEnabled()) return e;
  return nullptr;
}

EnvironmentSettings CurrentEnvironment() {
  EnvironmentSettings s;
  if (RenderEnvironment* e = RenderEnvironment::Current()) {
    s.fog = e->fog;
    s.fogColor = e->fogColor;
    s.fogDensity = std::max(0.f, e->fogDensity);
    s.ambientLight = e->ambientLight;
  }
  // This can only turn fog off, whatever the component asks for.
  if (!SkyTimeOfDay::FogAllowed()) s.fog = false;
  return s;
}

}  // namespace engine
