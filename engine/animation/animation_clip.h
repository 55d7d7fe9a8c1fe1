#pragma once
// A clip as data: its length, looping, optional local-pose keyframes (to move an object along a path),
// tracks that move named parts under the animated object (a door leaf, a drawer), and events that call
// an operation by name on the components of the animated object or of one of its parts.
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

// Keyframes of one part: a child of the animated object named by its path ("Leaf", "Frame/Leaf").
struct PartTrack {
  MURK_RECORD(PartTrack)
  MURK_FIELD(std::string, path);
  MURK_FIELD(std::vector<PositionKey>, positionKeys);  // local position, sorted by time
  MURK_FIELD(std::vector<RotationKey>, rotationKeys);  // local rotation, sorted by time
};

// The argument given is the one matching the receiving operation's kind (float, int, text or bool).
struct AnimationEventData {
  MURK_RECORD(AnimationEventData)
  MURK_FIELD(float, time) = 0;
  MURK_FIELD(std::string, function);
  MURK_FIELD(float, floatParameter) = 0;
  MURK_FIELD(int, intParameter) = 0;
  MURK_FIELD(std::string, stringParameter);
  MURK_FIELD(std::string, path);  // empty: the animated object itself; else the part it names
};

struct AnimationClip {
  MURK_RECORD(AnimationClip)
  MURK_FIELD(std::string, name);
  MURK_FIELD(float, length) = 1;
  MURK_FIELD(bool, loop) = false;
  MURK_FIELD(std::vector<PositionKey>, positionKeys);  // local position, sorted by time
  MURK_FIELD(std::vector<RotationKey>, rotationKeys);  // local rotation, sorted by time
  MURK_FIELD(std::vector<PartTrack>, tracks);
  MURK_FIELD(std::vector<AnimationEventData>, events);

  bool HasPose() const { return !positionKeys.empty() || !rotationKeys.empty() || !tracks.empty(); }
  Vec3 SamplePosition(float t) const;
  Quat SampleRotation(float t) const;
};

// Sets the pose of root and its parts from clip at time t. With `from` (a clip fading out, at fromTime)
// and a weight w below 1, each channel both clips key is blended from the old pose toward the new one.
// A part that a track names and root lacks is logged once per clip and path.
void ApplyClipPose(GameObject* root, const AnimationClip& clip, float t, const AnimationClip* from = nullptr,
                   float fromTime = 0, float w = 1);

// Calls the event's operation on every component of root (or of the part the event's path names) that
// offers it; false (logged) when none does.
bool FireAnimationEvent(GameObject* root, const AnimationEventData& e, const std::string& clip);

}  // namespace engine
