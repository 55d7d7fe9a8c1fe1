// The library materials that level geometry and scene files name, each on the procedural texture of
// the same name, and the ones a level's grid and boxes get where the scene names none.
#include "engine/render/procedural/default_materials.h"
#include "engine/scene/level_geometry.h"

using namespace engine;

namespace {

// Colours multiply the texture, so most stay near white; emission is linear and may pass 1.
const MaterialLook kLooks[] = {
    {"wallpaper", {1, 1, 1, 1}, 0.12f},
    {"carpet", {1, 1, 1, 1}, 0.04f},
    {"ceiling_tiles", {1, 1, 1, 1}, 0.05f},
    {"light_panel", {1, 1, 1, 1}, 0.3f, {1.7f, 1.62f, 1.3f, 1}, nullptr, "light_panel"},
    {"tile", {1, 1, 1, 1}, 0.85f},
    {.name = "water", .color = {0.8f, 0.95f, 0.95f, 0.72f}, .gloss = 0.95f, .shader = "Transparent",
     .bumpMap = "water_normal", .scrollSpeed = {0.03f, 0.018f, 0, 0}},
    {"concrete", {1, 1, 1, 1}, 0.15f},
    {"wood", {1, 1, 1, 1}, 0.3f},
    {"metal", {1, 1, 1, 1}, 0.7f},
    {"rust", {1, 1, 1, 1}, 0.2f},
    {"skin", {1, 1, 1, 1}, 0.45f},
    {"eyes", {1, 1, 1, 1}, 0.6f, {2.2f, 1.8f, 0.8f, 1}, nullptr, "eyes"},
};

bool Define() {
  SetDefaultGeometryMaterials({.wall = "wallpaper", .floor = "carpet", .ceiling = "ceiling_tiles", .box = "concrete"});
  return DefineMaterialLooks(kLooks);
}

const bool kDefined = Define();

}  // namespace
