// The furniture's and doorways' materials, on the stock textures tinted: laminate and steel, chair
// fabric, beige and dark plastics, binders, cardboard, the cooler's bottle and the painted door frames.
#include "engine/render/procedural/default_materials.h"

using namespace engine;

namespace {

// Colours multiply the stock textures they sit on.
const MaterialLook kLooks[] = {
    {.name = "desk_laminate", .color = {1.0f, 0.93f, 0.78f, 1}, .gloss = 0.35f, .texture = "concrete"},  // speckled beige
    {.name = "office_steel", .color = {0.72f, 0.72f, 0.68f, 1}, .gloss = 0.55f, .texture = "metal"},
    {.name = "chair_fabric", .color = {0.55f, 0.62f, 0.78f, 1}, .gloss = 0.05f, .texture = "carpet"},
    {.name = "plastic_white", .color = {1.0f, 0.97f, 0.88f, 1}, .gloss = 0.4f, .texture = "concrete"},  // yellowed
    {.name = "plastic_dark", .color = {0.22f, 0.22f, 0.22f, 1}, .gloss = 0.3f, .texture = "concrete"},
    {.name = "screen_glass", .color = {0.1f, 0.12f, 0.11f, 1}, .gloss = 0.95f, .texture = "metal"},
    {.name = "binder_blue", .color = {0.3f, 0.42f, 0.75f, 1}, .gloss = 0.35f, .texture = "concrete"},
    {.name = "binder_red", .color = {0.78f, 0.25f, 0.2f, 1}, .gloss = 0.35f, .texture = "concrete"},
    {.name = "binder_black", .color = {0.18f, 0.18f, 0.2f, 1}, .gloss = 0.35f, .texture = "concrete"},
    {.name = "cardboard", .color = {0.9f, 0.72f, 0.5f, 1}, .gloss = 0.05f, .texture = "wallpaper"},
    {.name = "paper_white", .color = {1.1f, 1.1f, 1.08f, 1}, .gloss = 0.05f, .texture = "ceiling_tiles"},
    {.name = "tap_blue", .color = {0.3f, 0.5f, 1.0f, 1}, .gloss = 0.6f, .texture = "metal"},
    {.name = "tap_red", .color = {1.0f, 0.3f, 0.25f, 1}, .gloss = 0.6f, .texture = "metal"},
    {.name = "water_bottle", .color = {0.55f, 0.8f, 1.0f, 1}, .gloss = 0.95f, .texture = "water"},
    {.name = "door_frame", .color = {1.0f, 0.94f, 0.8f, 1}, .gloss = 0.4f, .texture = "concrete"},  // painted cream
};

const bool kDefined = DefineMaterialLooks(kLooks);

}  // namespace
