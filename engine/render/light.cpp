/*
 * Lists enabled lights with the render system and tests whether a point is within a light's reach.
 */
#include "engine/render/light.h"

#include "engine/render/render_system.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(Light)

void Light::OnEnable() { RenderSystem::Get().lights.Add(this); }
void Light::OnDisable() { RenderSystem::Get().lights.Remove(this); }

bool Light::Reaches(Vec3 point) const {
  if (type == LightType::Directional) return true;
  Vec3 d = point - transform().position();
  if (d.Length() > range) return false;
  if (type == LightType::Point) return true;
  // Half the cone lies each side of the axis: spotAngle 30 admits up to 15 degrees.
  return Angle(transform().forward(), d) <= spotAngle * 0.5f;
}

}  // namespace engine
