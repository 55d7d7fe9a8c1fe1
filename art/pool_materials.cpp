// The pool halls' looks: glazed tiles (those under water catch its moving light), the water itself,
// the steel of pipes and valves, the steam, the rope and the levers' lamps.
#include "engine/render/procedural/default_materials.h"

using namespace engine;

namespace {

// Both pool_basin and dark_basin take their waterLevel from here, so a change moves the two
// together; cistern_tile keeps its own level of -45.5.
constexpr float kPoolSurface = -0.3f;  // where the shallow basins' water stands

// Designated initialisers must follow the order in which MaterialLook declares its fields, and a
// field left out takes its default. The fourth colour number is the alpha: pool_water at 0.5 and
// steam at 0.28 are the see-through looks, and so they alone name a Transparent shader. Each look
// with caustics also gives a waterLevel.
const MaterialLook kLooks[] = {
    {.name = "pool_wall", .color = {0.98f, 1.0f, 1.0f, 1}, .gloss = 0.8f, .texture = "tile"},
    {.name = "pool_floor", .color = {0.94f, 0.98f, 1.0f, 1}, .gloss = 0.75f, .texture = "tile"},
    {.name = "pool_ceiling", .color = {0.92f, 0.95f, 0.95f, 1}, .gloss = 0.2f, .texture = "ceiling_tiles"},
    {.name = "pool_basin", .color = {0.8f, 0.93f, 1.0f, 1}, .gloss = 0.8f, .texture = "tile", .caustics = 1.f,
     .waterLevel = kPoolSurface},
    {.name = "cistern_tile", .color = {0.85f, 0.95f, 1.0f, 1}, .gloss = 0.8f, .texture = "tile", .caustics = 1.2f,
     .waterLevel = -45.5f},
    {.name = "pool_water", .color = {0.5f, 0.82f, 0.9f, 0.5f}, .gloss = 0.95f, .texture = "water",
     .shader = "Transparent/Water", .bumpMap = "water_normal", .scrollSpeed = {0.021f, 0.013f, 0, 0}},
    {.name = "dark_wall", .color = {0.62f, 0.66f, 0.64f, 1}, .gloss = 0.7f, .texture = "tile"},
    {.name = "dark_floor", .color = {0.58f, 0.62f, 0.6f, 1}, .gloss = 0.65f, .texture = "tile"},
    {.name = "dark_basin", .color = {0.5f, 0.62f, 0.64f, 1}, .gloss = 0.7f, .texture = "tile", .caustics = 0.7f,
     .waterLevel = kPoolSurface},
    {.name = "pipe_steel", .color = {0.7f, 0.74f, 0.74f, 1}, .gloss = 0.65f, .texture = "metal"},
    {.name = "valve_red", .color = {0.85f, 0.16f, 0.12f, 1}, .gloss = 0.55f, .texture = "metal"},
    {.name = "steam", .color = {0.95f, 0.97f, 0.98f, 0.28f}, .gloss = 0.0f, .texture = "ceiling_tiles",
     .shader = "Transparent"},
    {.name = "rope_fiber", .color = {0.72f, 0.56f, 0.36f, 1}, .gloss = 0.05f, .texture = "carpet"},
    {.name = "lever_lamp_off", .color = {0.35f, 0.06f, 0.05f, 1}, .gloss = 0.6f, .emission = {0.5f, 0.04f, 0.02f, 1},
     .texture = "metal"},
    {.name = "lever_lamp_on", .color = {0.1f, 0.5f, 0.15f, 1}, .gloss = 0.6f, .emission = {0.3f, 2.2f, 0.5f, 1},
     .texture = "metal"},
    {.name = "grate_iron", .color = {0.32f, 0.3f, 0.28f, 1}, .gloss = 0.4f, .texture = "rust"},
};

// The constant exists for its initialiser, which hands over the table during static
// initialisation, with no call from elsewhere. It must stay below kLooks, because objects in one
// source file are initialised from top to bottom.
const bool kDefined = DefineMaterialLooks(kLooks);

}  // namespace
