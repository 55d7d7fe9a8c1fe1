#pragma once
// Turns a head toward a followed object, as far as a neck allows, blended over the pose by a
// weight; with nothing to follow the head eases back to where it rested. Runs after the frame's
// movement (LateUpdate), so it looks at where the target is now.
#include "engine/scene/game_object.h"

namespace engine {

class HeadLook : public Component {
  MURK_COMPONENT(HeadLook, Component)
 public:
  MURK_FIELD(Ref<GameObject>, head);          // the turning part; empty: this object
  MURK_FIELD(Ref<GameObject>, followTarget);  // empty: look ahead
  MURK_FIELD(float, weight) = 1;              // 0 leaves the pose alone, 1 turns fully
  MURK_FIELD(float, maxAngle) = 70;           // degrees from the resting direction
  MURK_FIELD(float, turnSpeed) = 240;         // degrees a second
  MURK_FIELD(Vec3, targetOffset);             // added to the target's position (its face)

  void SetFollow(GameObject* target) { followTarget = target; }
  void ClearFollow() { followTarget.Reset(); }
  MURK_OP(ClearFollow)
  // For animation events: a clip that moves the head itself (a shake, a nod) sets 0 while it plays.
  void SetWeight(float w) { weight = w; }
  MURK_OP(SetWeight)
  // The head's rotation this frame would be aimed at, in world space.
  Quat WantedRotation() const;

  void Start() override;
  void LateUpdate() override;

 private:
  Transform& Head() const;
  Quat restLocal_ = Quat::Identity();
};

}  // namespace engine
