#pragma once
// A clip as data: its length, looping, optional local-pose keyframes (to move an object along a path)
// and events that call an operation by name on the components of the animated object.
#include <string>
#include <vector>

#include "engine/scene/reflection.h"

namespace engine {

class GameObject;

struct PositionKey {
  MURK_RECORD(PositionKey)
  MURK_FIELD(float, time) = 0;
  MURK_FIELD(Vec3, value);
};

struct RotationKey {
  MURK_RECORD(RotationKey)
  MURK_FIELD(float, time) = 0;
  MURK_FIELD(Quat, value);
};

// The argument given is the one matching the receiving operation's kind (float, int, text or bool).
struct AnimationEventData {
  MURK_RECORD(AnimationEventData)
  MURK_FIELD(float, time) = 0;
  MURK_FIELD(std::string, function);
  MURK_FIELD(float, floatParameter) = 0;
  MURK_FIELD(int, intParameter) = 0;
  MURK_FIELD(std::string, stringParameter);
};

struct AnimationClip {
  MURK_RECORD(AnimationClip)
  MURK_FIELD(std::string, name);
  MURK_FIELD(float, length) = 1;
  MURK_FIELD(bool, loop) = false;
  MURK_FIELD(std::vector<PositionKey>, positionKeys);  // local position, sorted by time
  MURK_FIELD(std::vector<RotationKey>, rotationKeys);  // local rotation, sorted by time
  MURK_FIELD(std::vector<AnimationEventData>, events);

  bool HasPose() const { return !positionKeys.empty() || !rotationKeys.empty(); }
  Vec3 SamplePosition(float t) const;
  Quat SampleRotation(float t) const;
};

// Calls the event's operation on every component of go that offers it; false (logged) when none does.
bool FireAnimationEvent(GameObject* go, const AnimationEventData& e, const std::string& clip);

}  // namespace engine
