// The grinning face of the dark levels: the jump scare's full-screen face (a pale head, hollow
// eyes with a pin of light in each and a grin of too many teeth) and the smilers' glow in the dark
// (only the eyes and the teeth, on black, for an emissive material "smiler_grin").
#include <cmath>

#include "engine/render/material.h"
#include "engine/render/procedural/default_materials.h"
#include "art/tiled_texture.h"
#include "engine/render/texture.h"
#include "engine/ui/draw/icon_painter.h"
#include "engine/ui/draw/ui_sprites.h"

using namespace engine;

namespace {

enum class Part { Outside, Skin, Eye, Pupil, Mouth, Tooth };

// Where p (0..1, y up) falls on the face.
Part FacePart(Vec2 p, float* shade) {
  float ex = (p.x - 0.5f) / 0.36f, ey = (p.y - 0.5f) / 0.47f;
  float r2 = ex * ex + ey * ey;
  if (shade) *shade = r2;
  if (r2 > 1) return Part::Outside;
  for (float side : {-1.f, 1.f}) {
    // Eyes slant down toward the nose, so the grin looks pleased with itself.
    float cx = 0.5f + side * 0.14f, cy = 0.61f - side * (p.x - cx) * 0.25f;
    float dx = (p.x - cx) / 0.075f, dy = (p.y - cy) / 0.105f;
    float d = dx * dx + dy * dy;
    if (d < 0.06f) return Part::Pupil;
    if (d < 1) return Part::Eye;
  }
  float u = (p.x - 0.5f) / 0.31f;
  if (std::fabs(u) <= 1) {
    float top = 0.34f + 0.13f * u * u, bottom = 0.17f + 0.24f * u * u;
    if (p.y > bottom && p.y < top) {
      bool nearEdge = p.y > top - 0.055f || p.y < bottom + 0.05f;
      bool inTooth = std::fmod(p.x + 1.f, 0.036f) < 0.029f;
      return nearEdge && inTooth ? Part::Tooth : Part::Mouth;
    }
  }
  return Part::Skin;
}

Color ScreamFace(Vec2 p) {
  float r2 = 0;
  switch (FacePart(p, &r2)) {
    case Part::Outside: return {0, 0, 0, 0};
    case Part::Skin: {
      float v = 0.86f - 0.5f * r2;
      return {v, v * 0.93f, v * 0.86f, 1};
    }
    case Part::Eye: return {0.02f, 0.f, 0.f, 1};
    case Part::Pupil: return {1.f, 0.92f, 0.75f, 1};
    case Part::Mouth: return {0.1f, 0.f, 0.01f, 1};
    case Part::Tooth: return {0.93f, 0.9f, 0.78f, 1};
  }
  return {0, 0, 0, 0};
}

void PaintScreamFace(RgbaImage& img) { PaintShade(img, ScreamFace); }

// The glow: eyes and teeth on black.
Color SmilerGlow(int x, int y) {
  Vec2 p{(static_cast<float>(x) + 0.5f) / 128.f, (static_cast<float>(y) + 0.5f) / 128.f};
  switch (FacePart(p, nullptr)) {
    case Part::Pupil: return {1, 1, 1, 1};
    case Part::Eye: return {0.85f, 0.85f, 0.8f, 1};
    case Part::Tooth: return {1, 0.98f, 0.9f, 1};
    default: return {0, 0, 0, 0};  // clear: only the eyes and the grin hang in the dark
  }
}

const MaterialLook kLooks[] = {
    {"watcher_shadow", {0.02f, 0.02f, 0.02f, 1}, 0.05f},  // a figure that drinks the light
    {"smiler_grin", {0.05f, 0.05f, 0.05f, 1}, 0.1f, {2.2f, 2.1f, 1.9f, 1}, "smiler_glow", "smiler_glow", "Standard Transparent"},
};

bool Register() {
  UISprites::Register("jumpscare_face", PaintScreamFace, 256, 256);
  AddTiledTexture("smiler_glow", 128, SmilerGlow);
  return DefineMaterialLooks(kLooks);
}

const bool kDefined = Register();

}  // namespace
