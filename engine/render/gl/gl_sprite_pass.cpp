/*
 * Draws camera-facing textured quads from pictures that a caller-supplied source hands over by
 * name. Sync tells the picture store which names the frame still uses; Draw then gets each
 * sprite's entry through EntryFor, which uploads a picture on first use, and sets the quad's
 * uniforms before drawing it. Quads go out in list order with no sorting here, so overlapping
 * sprites blend in the order given.
 */
#include "engine/render/gl/gl_sprite_pass.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/gl/gl_quad.h"
#include "engine/render/gl/light_selection.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;  // -1..1 across the quad
uniform mat4 uViewProjection;
uniform vec3 uCenter, uRight, uUp;
out vec2 vUv;
void main() {
  vUv = vec2(aCorner.x * 0.5 + 0.5, 0.5 - aCorner.y * 0.5);
  gl_Position = uViewProjection * vec4(uCenter + aCorner.x * uRight + aCorner.y * uUp, 1.0);
}
)";

// The texel is decoded to linear before tinting, since uColor is already linear. With an opaque
// tint, texel alpha 5 of 255 (0.0196) is discarded and 6 (0.0235) is kept.
const char* const kSpriteFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec4 uColor;  // linear
out vec4 fragColor;
void main() {
  vec4 t = texture(uPicture, vUv);
  fragColor = vec4(pow(t.rgb, vec3(2.2)) * uColor.rgb, t.a * uColor.a);
  if (fragColor.a < 0.02) discard;
}
)";

}  // namespace

bool GlSpritePass::Init(std::string& error) {
  const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
  return quad_.Init(kSpriteVertex, kSpriteFragment, corners, error);
}

// Size and culling mask are not tested here, so a sprite that one camera skips still keeps its
// picture.
void GlSpritePass::Sync(const std::vector<SpriteRenderer*>& sprites) {
  pictures_.Sync([&](auto keep) {
    for (const SpriteRenderer* s : sprites)
      if (s && !s->sprite.empty()) keep(s->sprite.name);
  });
}

GlSpritePass::Entry* GlSpritePass::EntryFor(const std::string& name) {
  bool fresh = false;
  Entry& e = pictures_.Use(name, fresh);
  // A name that failed earlier is remembered as missing, so the source is not asked again while
  // the entry lives.
  if (!fresh) return e.missing ? nullptr : &e;
  SpritePixels px = source_ ? source_(name) : SpritePixels{};
  if (!px.rgba || px.width <= 0 || px.height <= 0) {
    e.missing = true;
    return nullptr;
  }
  UploadRgba(e.texture, px.width, px.height, px.rgba);
  // FacingQuad takes this ratio along with the size: a 128 by 64 picture gives 2.
  e.aspect = static_cast<float>(px.width) / static_cast<float>(px.height);
  ++uploads;
  return &e;
}

void GlSpritePass::Draw(const CameraView& view, const std::vector<SpriteRenderer*>& sprites) {
  if (sprites.empty() || !quad_.ready() || !view.camera) return;
  const Transform& eye = view.camera->transform();
  // Both axes come from the camera once, so all sprites in the view lie parallel to its image
  // plane.
  Vec3 right = eye.right(), up = eye.up();
  GlProgram& program = quad_.program();
  quad_.Begin();
  program.Set("uPicture", 0);
  program.Set("uViewProjection", view.projection * view.view);
  for (SpriteRenderer* s : sprites) {
    if (!s || s->sprite.empty() || s->size <= 0 || !view.camera->cullingMask.Contains(s->gameObject()->layer)) continue;
    Entry* e = EntryFor(s->sprite.name);
    if (!e) continue;
    SpriteQuad q = FacingQuad(s->transform().position(), right, up, s->size, e->aspect);
    Vec3 lin = LinearRgb(s->color);
    program.Set("uCenter", q.center);
    program.Set("uRight", q.right);
    program.Set("uUp", q.up);
    // Only the colour is converted to linear; alpha is a blend weight and is just clamped.
    program.Set("uColor", Vec4{lin.x, lin.y, lin.z, std::clamp(s->color.a, 0.f, 1.f)});
    glBindTexture(GL_TEXTURE_2D, e->texture);
    quad_.DrawQuad();
  }
  quad_.End();
}

}  // namespace engine
