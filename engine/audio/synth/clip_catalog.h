#pragma once
// Every clip the game synthesises, by the name scenes use for it. Lengths live here so that a
// headless run can register them without rendering a sample. The stock clips below are the engine's;
// the game adds its own with DefineClips, beside their generators.
//
//   Lights:     hum_fluorescent (loop), buzz_fluorescent (loop)
//   Footsteps:  step_carpet_1..4, step_tile_1..4, step_water_1..4, step_concrete_1..4
//   Body:       breath_calm (loop), breath_heavy (loop), heartbeat (loop)
//   Monsters:   scream_1..3 (loops, for the scream channel), growl_1..3, voice_whisper, bite
//   Music:      chase_music (loop)
//   Doors:      door_open, door_close, door_unlock, locker_open, locker_close
//   Handling:   click (a switch, the flashlight), ui_click (menus), pickup, paper, typing
//   Machines:   siren (loop), radar_hum (loop)
//   Ambience:   drone_office (loop), drone_pool (loop), water_drip (loop), water_flow (loop), steam (loop)
#include <span>
#include <string_view>

#include "engine/audio/synth/generators.h"

namespace engine {

struct ClipRecipe {
  std::string_view name;
  float seconds;
  bool loops;
  float peak;  // loudest sample after rendering: sets how loud the clips are next to each other
  synth::Generator generate;
};

// The stock clips, then the defined ones in the order they were defined.
std::span<const ClipRecipe> ClipCatalog();
// A name already in the catalogue is refused (logged); false then. Call before the clips are registered.
bool DefineClips(std::span<const ClipRecipe> recipes);
const ClipRecipe* FindClipRecipe(std::string_view name);

}  // namespace engine
