#pragma once
// A kind of floor the player walks on: which physics material marks it and what it sounds like.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/physics/collider_components.h"

struct GroundType {
  MURK_RECORD(GroundType)
  MURK_FIELD(std::string, name);
  MURK_FIELD(engine::PhysicMaterialRef, phyMat);
  MURK_FIELD(std::vector<engine::AudioClipRef>, footstepSounds);
  MURK_FIELD(bool, changeWalkSpped) = false;
  MURK_FIELD(bool, changeHeadBobSpeed) = false;
  MURK_FIELD(bool, overrideVolume) = false;
  MURK_FIELD(float, volume) = 0;
  MURK_FIELD(float, walkSpeed) = 1.5f;
  MURK_FIELD(float, sprintSpeed) = 2;
  MURK_FIELD(float, sprintBobSpeed) = 0;
  MURK_FIELD(float, sprintBobAmount) = 0;
};
