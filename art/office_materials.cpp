// The furniture's and doorways' materials, on the stock textures tinted: laminate and steel, chair
// fabric, beige and dark plastics, binders, cardboard, the cooler's bottle and the painted door frames.
#include "engine/render/material.h"
#include "engine/render/procedural/default_materials.h"

using namespace engine;

namespace {

struct Tint {
  const char* name;
  const char* texture;
  Color color;  // multiplies the texture
  float gloss;
};

const Tint kTints[] = {
    {"desk_laminate", "concrete", {1.0f, 0.93f, 0.78f, 1}, 0.35f},  // speckled beige laminate
    {"office_steel", "metal", {0.72f, 0.72f, 0.68f, 1}, 0.55f},
    {"chair_fabric", "carpet", {0.55f, 0.62f, 0.78f, 1}, 0.05f},
    {"plastic_white", "concrete", {1.0f, 0.97f, 0.88f, 1}, 0.4f},   // yellowed beige plastic
    {"plastic_dark", "concrete", {0.22f, 0.22f, 0.22f, 1}, 0.3f},
    {"screen_glass", "metal", {0.1f, 0.12f, 0.11f, 1}, 0.95f},
    {"binder_blue", "concrete", {0.3f, 0.42f, 0.75f, 1}, 0.35f},
    {"binder_red", "concrete", {0.78f, 0.25f, 0.2f, 1}, 0.35f},
    {"binder_black", "concrete", {0.18f, 0.18f, 0.2f, 1}, 0.35f},
    {"cardboard", "wallpaper", {0.9f, 0.72f, 0.5f, 1}, 0.05f},
    {"paper_white", "ceiling_tiles", {1.1f, 1.1f, 1.08f, 1}, 0.05f},
    {"tap_blue", "metal", {0.3f, 0.5f, 1.0f, 1}, 0.6f},
    {"tap_red", "metal", {1.0f, 0.3f, 0.25f, 1}, 0.6f},
    {"water_bottle", "water", {0.55f, 0.8f, 1.0f, 1}, 0.95f},
    {"door_frame", "metal", {0.95f, 0.9f, 0.78f, 1}, 0.4f},  // painted steel frames, cream
};

bool DefineAll() {
  RegisterDefaultMaterials();  // the stock textures first
  for (const Tint& t : kTints) {
    Material m;
    m.name = t.name;
    m.color = t.color;
    m.SetMainTexture({t.texture});
    m.SetFloat("_Glossiness", t.gloss);
    MaterialLibrary::Define(m);
  }
  return true;
}

const bool kDefined = DefineAll();

}  // namespace
