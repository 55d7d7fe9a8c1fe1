#pragma once
// How a voice's parameters become OpenAL source values. Pure, so the mapping is tested without a device.
//
// Coordinates: the game's world is left-handed (x right, y up, z forward), OpenAL's right-handed
// (x right, y up, -z forward), so z flips on the way in.
//
// Spatial blend: 0 plays at the listener's head (head-relative, no distance fall-off), 1 is placed in
// the world; between, the sound keeps its direction but is pulled towards the head by the blend.
//
// Rolloff: logarithmic is OpenAL's inverse-distance clamped curve (full volume to minDistance, then
// minDistance / distance, steady past maxDistance); linear falls from full at minDistance to silence
// at maxDistance. No custom curve reaches the backend, so Custom plays as Logarithmic.
#include "engine/audio/audio_backend.h"

namespace engine {

struct AlListenerPose {
  Vec3 position;
  Quat rotation = Quat::Identity();
};

struct AlVoiceSettings {
  bool relative = true;
  Vec3 position;  // OpenAL coordinates
  float gain = 1;
  float pitch = 1;      // always above 0
  bool reversed = false;  // negative pitch: the reversed buffer plays
  bool frozen = false;    // pitch 0: the source holds where it is
  bool looping = false;
  int distanceModel = 0;  // AL_INVERSE_DISTANCE_CLAMPED or AL_LINEAR_DISTANCE_CLAMPED
  float referenceDistance = 1, maxDistance = 500, rolloffFactor = 1;
  bool operator==(const AlVoiceSettings&) const = default;
};

Vec3 ToAlCoordinates(Vec3 world);
AlVoiceSettings MapVoice(const VoiceParams& p, const AlListenerPose& listener);
// Roughly how loud the listener hears it (gain times distance fall-off): the backend frees the
// quietest voice's source when it runs out.
float HeardGain(const AlVoiceSettings& s, const AlListenerPose& listener);

}  // namespace engine
