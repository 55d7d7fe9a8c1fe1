/*
 * Keeps the one list of clip recipes that lookups, additions and whole-catalogue reads all go
 * through. The list starts as a copy of a compile-time table and grows at the end as DefineClips
 * accepts new names, so stock entries keep their positions. Names stay unique because each
 * addition is looked up first. Growth can move the storage, so spans and pointers handed out
 * earlier must not be used after a later definition.
 */
#include "engine/audio/synth/clip_catalog.h"

#include <array>
#include <vector>

#include "engine/base/log.h"

namespace engine {

namespace {
using namespace synth;
constexpr bool kLoop = true, kOnce = false;

// Row order is catalogue order, which clip sets follow too. Lengths are tied to the generators:
// the fluorescent pair sum harmonics of a fixed 120 Hz, so their loops must hold whole cycles (4 s
// gives 480, 3 s gives 360), and BreathCalm's exhale reaches zero at 3.9 s, inside its 4.5 s.
constexpr std::array kStock = {
    ClipRecipe{"hum_fluorescent", 4.0f, kLoop, 0.35f, HumFluorescent},
    ClipRecipe{"buzz_fluorescent", 3.0f, kLoop, 0.45f, BuzzFluorescent},
    ClipRecipe{"step_carpet_1", 0.35f, kOnce, 0.7f, StepCarpet},
    ClipRecipe{"step_carpet_2", 0.35f, kOnce, 0.7f, StepCarpet},
    ClipRecipe{"step_carpet_3", 0.35f, kOnce, 0.7f, StepCarpet},
    ClipRecipe{"step_carpet_4", 0.35f, kOnce, 0.7f, StepCarpet},
    ClipRecipe{"step_tile_1", 0.5f, kOnce, 0.7f, StepTile},
    ClipRecipe{"step_tile_2", 0.5f, kOnce, 0.7f, StepTile},
    ClipRecipe{"step_tile_3", 0.5f, kOnce, 0.7f, StepTile},
    ClipRecipe{"step_tile_4", 0.5f, kOnce, 0.7f, StepTile},
    ClipRecipe{"step_water_1", 0.6f, kOnce, 0.7f, StepWater},
    ClipRecipe{"step_water_2", 0.6f, kOnce, 0.7f, StepWater},
    ClipRecipe{"step_water_3", 0.6f, kOnce, 0.7f, StepWater},
    ClipRecipe{"step_water_4", 0.6f, kOnce, 0.7f, StepWater},
    ClipRecipe{"step_concrete_1", 0.45f, kOnce, 0.7f, StepConcrete},
    ClipRecipe{"step_concrete_2", 0.45f, kOnce, 0.7f, StepConcrete},
    ClipRecipe{"step_concrete_3", 0.45f, kOnce, 0.7f, StepConcrete},
    ClipRecipe{"step_concrete_4", 0.45f, kOnce, 0.7f, StepConcrete},
    ClipRecipe{"breath_calm", 4.5f, kLoop, 0.4f, BreathCalm},
    ClipRecipe{"breath_heavy", 2.4f, kLoop, 0.6f, BreathHeavy},
    ClipRecipe{"heartbeat", 1.6f, kLoop, 0.9f, Heartbeat},
    ClipRecipe{"scream_1", 2.6f, kLoop, 0.9f, Scream},
    ClipRecipe{"scream_2", 2.6f, kLoop, 0.9f, Scream},
    ClipRecipe{"scream_3", 2.6f, kLoop, 0.9f, Scream},
    ClipRecipe{"growl_1", 1.8f, kOnce, 0.9f, Growl},
    ClipRecipe{"growl_2", 1.8f, kOnce, 0.9f, Growl},
    ClipRecipe{"growl_3", 1.8f, kOnce, 0.9f, Growl},
    ClipRecipe{"voice_whisper", 3.0f, kOnce, 0.6f, VoiceWhisper},
    ClipRecipe{"bite", 0.7f, kOnce, 0.9f, Bite},
    ClipRecipe{"chase_music", 8.0f, kLoop, 0.8f, ChaseMusic},
    ClipRecipe{"door_open", 1.6f, kOnce, 0.8f, DoorOpen},
    ClipRecipe{"door_close", 1.4f, kOnce, 0.9f, DoorClose},
    ClipRecipe{"door_unlock", 0.9f, kOnce, 0.7f, DoorUnlock},
    ClipRecipe{"locker_open", 1.1f, kOnce, 0.8f, LockerOpen},
    ClipRecipe{"locker_close", 1.0f, kOnce, 0.9f, LockerClose},
    ClipRecipe{"door_slide_open", 1.1f, kOnce, 0.8f, DoorSlideOpen},
    ClipRecipe{"door_slide_close", 1.1f, kOnce, 0.8f, DoorSlideClose},
    ClipRecipe{"drawer_slide", 0.8f, kOnce, 0.7f, DrawerSlide},
    ClipRecipe{"click", 0.08f, kOnce, 0.7f, Click},
    ClipRecipe{"ui_click", 0.06f, kOnce, 0.5f, UiClick},
    ClipRecipe{"pickup", 0.6f, kOnce, 0.6f, Pickup},
    ClipRecipe{"paper", 1.1f, kOnce, 0.6f, Paper},
    ClipRecipe{"typing", 1.6f, kOnce, 0.6f, Typing},
    ClipRecipe{"siren", 6.0f, kLoop, 0.7f, Siren},
    ClipRecipe{"radar_hum", 3.0f, kLoop, 0.5f, RadarHum},
    ClipRecipe{"drone_office", 12.0f, kLoop, 0.4f, DroneOffice},
    ClipRecipe{"drone_pool", 12.0f, kLoop, 0.45f, DronePool},
    ClipRecipe{"water_drip", 4.0f, kLoop, 0.6f, WaterDrip},
    ClipRecipe{"water_flow", 6.0f, kLoop, 0.5f, WaterFlow},
    ClipRecipe{"steam", 4.0f, kLoop, 0.45f, Steam},
};

// Definitions arrive from other files' start-up code, so the catalogue is made on first use.
std::vector<ClipRecipe>& Catalog() {
  static std::vector<ClipRecipe> catalog(kStock.begin(), kStock.end());
  return catalog;
}
}  // namespace

std::span<const ClipRecipe> ClipCatalog() { return Catalog(); }

// Not all or nothing: a refused name makes the result false, yet the other recipes still go in. An
// empty span returns true.
bool DefineClips(std::span<const ClipRecipe> recipes) {
  bool all = true;
  for (const ClipRecipe& r : recipes) {
    // Searches the list as it grows, so a name repeated within one batch is caught too: the first
    // is kept, the second refused.
    if (FindClipRecipe(r.name)) {
      Log::Error("Sound '{}' is in the catalogue already; the second definition is ignored", r.name);
      all = false;
      continue;
    }
    // Copies the recipe but not the characters of its name, a string_view, so that text must
    // outlive the catalogue; string literals do.
    Catalog().push_back(r);
  }
  return all;
}

// Linear search by exact, case-sensitive name; null when nothing matches.
const ClipRecipe* FindClipRecipe(std::string_view name) {
  for (const ClipRecipe& r : Catalog())
    if (r.name == name) return &r;
  return nullptr;
}

}  // namespace engine
