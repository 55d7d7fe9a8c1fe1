/*
 * Turns a voice's parameters and the listener's pose into source settings, and estimates from
 * those settings how loud the voice is heard. Both functions work only from their arguments and
 * keep nothing between calls.
 */
#include "engine/audio/openal/voice_mapping.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Below this a pitch or a blend counts as 0, above 1 - this a blend counts as 1.
constexpr float kEpsilon = 1e-3f;
// Keeps the reference distance above 0; at distance 0 the inverse curve in HeardGain would
// otherwise divide 0 by 0.
constexpr float kMinReference = 0.01f;
}  // namespace

Vec3 ToAlCoordinates(Vec3 w) { return {w.x, w.y, -w.z}; }

AlVoiceSettings MapVoice(const VoiceParams& p, const AlListenerPose& listener) {
  AlVoiceSettings s;
  s.gain = std::isfinite(p.volume) ? std::max(0.f, p.volume) : 0.f;
  float pitch = std::isfinite(p.pitch) ? p.pitch : 1.f;
  s.frozen = std::abs(pitch) < kEpsilon;
  s.reversed = pitch < 0;
  s.pitch = s.frozen ? 1.f : std::abs(pitch);
  s.looping = p.loop;
  s.distanceModel = p.rolloff == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED : AL_INVERSE_DISTANCE_CLAMPED;
  s.referenceDistance = std::isfinite(p.minDistance) ? std::max(kMinReference, p.minDistance) : 1.f;
  s.maxDistance = std::isfinite(p.maxDistance) ? std::max(s.referenceDistance, p.maxDistance) : s.referenceDistance;

  float blend = std::isfinite(p.spatialBlend) ? std::clamp(p.spatialBlend, 0.f, 1.f) : 0.f;
  if (blend < kEpsilon) {
    s.relative = true;
    s.position = {};
    s.rolloffFactor = 0;
  } else if (blend > 1 - kEpsilon) {
    s.relative = false;
    s.position = ToAlCoordinates(p.position);
  } else {
    s.relative = true;
    // The offset is turned into the listener's own axes, then shortened: at blend 0.5 a sound 10
    // units away is placed 5 units from the head.
    Vec3 local = listener.rotation.Inverse() * (p.position - listener.position);
    s.position = ToAlCoordinates(local * blend);
  }
  return s;
}

float HeardGain(const AlVoiceSettings& s, const AlListenerPose& listener) {
  if (s.rolloffFactor <= 0) return s.gain;
  // A relative position is already measured from the head, so its length is the distance.
  float d = s.relative ? s.position.Length() : Distance(s.position, ToAlCoordinates(listener.position));
  d = std::clamp(d, s.referenceDistance, s.maxDistance);
  float fall;
  if (s.distanceModel == AL_LINEAR_DISTANCE_CLAMPED) {
    float span = s.maxDistance - s.referenceDistance;
    fall = span > 0 ? 1.f - s.rolloffFactor * (d - s.referenceDistance) / span : 1.f;
  } else {
    // With reference 1, factor 1 and distance 4 this is 1 / (1 + 3) = 0.25.
    fall = s.referenceDistance / (s.referenceDistance + s.rolloffFactor * (d - s.referenceDistance));
  }
  return s.gain * std::max(0.f, fall);
}

}  // namespace engine
