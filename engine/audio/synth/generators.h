#pragma once
// One generator per clip family. Each fills out (already the clip's length) from its own random
// generator; the catalogue (clip_catalog.h) says which clip uses which and for how long. The game's
// own voices are defined beside their catalogue rows, outside the engine.
#include <span>

#include "engine/audio/synth/synth_random.h"

namespace engine::synth {

using Generator = void (*)(SynthRandom& rng, std::span<float> out);

// Footsteps (gen_footsteps.cpp)
void StepCarpet(SynthRandom& rng, std::span<float> out);
void StepTile(SynthRandom& rng, std::span<float> out);
void StepWater(SynthRandom& rng, std::span<float> out);
void StepConcrete(SynthRandom& rng, std::span<float> out);

// Lights and machines (gen_electric.cpp)
void HumFluorescent(SynthRandom& rng, std::span<float> out);
void BuzzFluorescent(SynthRandom& rng, std::span<float> out);
void RadarHum(SynthRandom& rng, std::span<float> out);
void Siren(SynthRandom& rng, std::span<float> out);

// The player's body (gen_body.cpp)
void BreathCalm(SynthRandom& rng, std::span<float> out);
void BreathHeavy(SynthRandom& rng, std::span<float> out);
void Heartbeat(SynthRandom& rng, std::span<float> out);

// Monsters (gen_monster.cpp)
void Scream(SynthRandom& rng, std::span<float> out);
void Growl(SynthRandom& rng, std::span<float> out);
void VoiceWhisper(SynthRandom& rng, std::span<float> out);
void Bite(SynthRandom& rng, std::span<float> out);

// Music (gen_music.cpp)
void ChaseMusic(SynthRandom& rng, std::span<float> out);

// Doors and lockers (gen_doors.cpp)
void DoorOpen(SynthRandom& rng, std::span<float> out);
void DoorClose(SynthRandom& rng, std::span<float> out);
void DoorUnlock(SynthRandom& rng, std::span<float> out);
void LockerOpen(SynthRandom& rng, std::span<float> out);
void LockerClose(SynthRandom& rng, std::span<float> out);
// Automatic doors and cabinets (gen_props.cpp)
void DoorSlideOpen(SynthRandom& rng, std::span<float> out);
void DoorSlideClose(SynthRandom& rng, std::span<float> out);
void DrawerSlide(SynthRandom& rng, std::span<float> out);

// Small handled things (gen_handling.cpp)
void Click(SynthRandom& rng, std::span<float> out);
void UiClick(SynthRandom& rng, std::span<float> out);
void Pickup(SynthRandom& rng, std::span<float> out);
void Paper(SynthRandom& rng, std::span<float> out);
void Typing(SynthRandom& rng, std::span<float> out);

// Rooms and water (gen_ambience.cpp)
void DroneOffice(SynthRandom& rng, std::span<float> out);
void DronePool(SynthRandom& rng, std::span<float> out);
void WaterDrip(SynthRandom& rng, std::span<float> out);
void WaterFlow(SynthRandom& rng, std::span<float> out);
void Steam(SynthRandom& rng, std::span<float> out);

}  // namespace engine::synth
