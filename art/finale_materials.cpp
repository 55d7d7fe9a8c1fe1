// The looks of the last stretch of the road: the run's stained concrete and steel grating, the
// pursuers' bone, the quiet room of the end (dark panelling, the computer's green screen, the
// books' covers, the portal), and the pale nothing of the last level with its holes.
#include "engine/render/procedural/default_materials.h"

using namespace engine;

namespace {

const MaterialLook kLooks[] = {
    {.name = "run_wall", .color = {0.8f, 0.66f, 0.6f, 1}, .gloss = 0.2f, .texture = "concrete"},
    {.name = "run_floor", .color = {0.42f, 0.4f, 0.38f, 1}, .gloss = 0.55f, .texture = "metal"},
    {.name = "run_ceiling", .color = {0.3f, 0.26f, 0.25f, 1}, .gloss = 0.1f, .texture = "concrete"},
    {.name = "pursuer_bone", .color = {0.86f, 0.82f, 0.7f, 1}, .gloss = 0.5f, .texture = "skin"},
    {.name = "end_wall", .color = {0.34f, 0.3f, 0.27f, 1}, .gloss = 0.25f, .texture = "wood"},
    {.name = "end_floor", .color = {0.45f, 0.2f, 0.18f, 1}, .gloss = 0.05f, .texture = "carpet"},
    {.name = "end_ceiling", .color = {0.25f, 0.24f, 0.22f, 1}, .gloss = 0.05f, .texture = "ceiling_tiles"},
    {.name = "computer_case", .color = {0.78f, 0.75f, 0.66f, 1}, .gloss = 0.35f, .texture = "metal"},
    {.name = "computer_screen", .color = {0.02f, 0.06f, 0.03f, 1}, .gloss = 0.9f, .emission = {0.02f, 0.12f, 0.05f, 1},
     .texture = "metal"},
    {.name = "book_red", .color = {0.62f, 0.1f, 0.08f, 1}, .gloss = 0.3f, .emission = {0.12f, 0.01f, 0.0f, 1},
     .texture = "carpet"},
    {.name = "book_pages", .color = {0.93f, 0.88f, 0.74f, 1}, .gloss = 0.1f, .texture = "carpet"},
    {.name = "portal_glow", .color = {0.85f, 0.95f, 1.0f, 1}, .gloss = 0.0f, .emission = {2.4f, 2.6f, 3.0f, 1},
     .texture = "ceiling_tiles"},
    {.name = "final_white", .color = {0.96f, 0.96f, 0.94f, 1}, .gloss = 0.05f, .emission = {0.5f, 0.5f, 0.49f, 1},
     .texture = "concrete"},
    {.name = "final_floor", .color = {0.9f, 0.89f, 0.86f, 1}, .gloss = 0.15f, .texture = "tile"},
    {.name = "final_hole", .color = {0.0f, 0.0f, 0.0f, 1}, .gloss = 0.0f, .texture = "concrete"},
};

const bool kDefined = DefineMaterialLooks(kLooks);

}  // namespace
