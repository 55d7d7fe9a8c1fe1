// Level 0's looks: the yellowed offices (old wallpaper, damp carpet, stained ceiling tiles), the
// parking hall's concrete, and the parked police cars and vents.
#include "engine/render/procedural/default_materials.h"

using namespace engine;

namespace {

// Adds named looks to the material library during static initialisation, by passing one table to
// DefineMaterialLooks. Entries tint a texture chosen by name, so the car, vent and elevator looks
// share "metal" and differ in colour, gloss and emission. Designated initialisers have to follow
// the field order of MaterialLook, and an entry that leaves emission out takes the struct's
// default.
const MaterialLook kLooks[] = {
    {.name = "wallpaper_yellow", .color = {1.05f, 0.92f, 0.55f, 1}, .gloss = 0.1f, .texture = "wallpaper"},
    {.name = "carpet_damp", .color = {0.85f, 0.74f, 0.45f, 1}, .gloss = 0.08f, .texture = "carpet"},
    {.name = "ceiling_stained", .color = {0.98f, 0.92f, 0.72f, 1}, .gloss = 0.05f, .texture = "ceiling_tiles"},
    {.name = "concrete_parking", .color = {0.62f, 0.6f, 0.54f, 1}, .gloss = 0.2f, .texture = "concrete"},
    {.name = "car_body", .color = {0.9f, 0.9f, 0.92f, 1}, .gloss = 0.75f, .texture = "metal"},
    {.name = "car_dark", .color = {0.08f, 0.08f, 0.1f, 1}, .gloss = 0.6f, .texture = "metal"},
    {.name = "car_glass", .color = {0.12f, 0.14f, 0.16f, 1}, .gloss = 0.95f, .texture = "metal"},
    {.name = "police_blue", .color = {0.15f, 0.25f, 0.9f, 1}, .gloss = 0.8f, .emission = {0.2f, 0.45f, 3.5f, 1}, .texture = "metal"},
    {.name = "police_red", .color = {0.9f, 0.15f, 0.12f, 1}, .gloss = 0.8f, .emission = {3.5f, 0.3f, 0.2f, 1}, .texture = "metal"},
    {.name = "car_headlight", .color = {0.95f, 0.95f, 0.85f, 1}, .gloss = 0.9f, .emission = {2.5f, 2.4f, 2.0f, 1}, .texture = "metal"},
    {.name = "vent_grille", .color = {0.55f, 0.53f, 0.48f, 1}, .gloss = 0.45f, .texture = "metal"},
    {.name = "elevator_steel", .color = {0.78f, 0.76f, 0.7f, 1}, .gloss = 0.7f, .texture = "metal"},
    {.name = "exit_green", .color = {0.3f, 1.0f, 0.45f, 1}, .gloss = 0.3f, .emission = {0.4f, 1.6f, 0.6f, 1}, .texture = "concrete"},
};

// The call is made for its effect, and the bool gives it a place to run. The table stands above it
// because objects in one file are initialised in order of declaration.
const bool kDefined = DefineMaterialLooks(kLooks);

}  // namespace
