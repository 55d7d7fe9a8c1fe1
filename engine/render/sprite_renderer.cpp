/*
 * Keeps enabled sprites listed with the render system and works out camera-facing quads.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/render_system.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(SpriteRenderer)

void SpriteRenderer::OnEnable() { RenderSystem::Get().sprites.Add(this); }
void SpriteRenderer::OnDisable() { RenderSystem::Get().sprites.Remove(this); }

SpriteQuad FacingQuad(Vec3 center, Vec3 cameraRight, Vec3 cameraUp, float height, float aspect) {
  // With unit camera axes, height 0.4 and aspect 2 give half extents 0.4 and 0.2.
  float h = height / 2;
  return {center, cameraRight * (h * aspect), cameraUp * h};
}

}  // namespace engine
