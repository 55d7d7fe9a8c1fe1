#pragma once
// Legs that keep their feet under a body that moves: each foot stays planted where it stood until
// the body has carried its resting spot too far away, then steps there in a short arc, legs of one
// group together and the other group only once those have landed (a walk's alternation). Each leg
// is one part stretched from its hip to its foot. Switched off, the legs are left to whatever else
// poses them; switched on again, the feet stand where they rest.
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

struct ProceduralLeg {
  MURK_RECORD(ProceduralLeg)
  MURK_FIELD(Ref<GameObject>, bone);  // a part along its y (a "Cylinder": two long, one across), stretched hip to foot
  MURK_FIELD(Vec3, hip);              // in the body's space
  MURK_FIELD(Vec3, foot);             // where the foot rests, in the body's space, on the ground
  MURK_FIELD(int, group) = 0;         // legs of a group step together
  MURK_FIELD(float, thickness) = 0.06f;
};

class ProceduralLegs : public Component {
  MURK_COMPONENT(ProceduralLegs, Component)
 public:
  MURK_FIELD(Ref<GameObject>, body);  // empty: this object
  MURK_FIELD(std::vector<ProceduralLeg>, legs);
  MURK_FIELD(float, stepDistance) = 0.16f;  // metres a foot may lag before it steps
  MURK_FIELD(float, stepHeight) = 0.06f;
  MURK_FIELD(float, stepTime) = 0.13f;      // seconds a step takes
  MURK_FIELD(float, overshoot) = 0.4f;      // of the lag, stepped beyond the rest spot
  MURK_FIELD(float, partLength) = 2;        // a bone's length at scale 1
  MURK_FIELD(int, stepsTaken) = 0;          // for scripts and tests

  // Where a leg's foot is now, in the world.
  Vec3 FootPosition(size_t leg) const;
  // Where it would rest under the body as it stands now.
  Vec3 RestPosition(size_t leg) const;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  struct Foot {
    Vec3 planted, from, to;
    float t = 1;  // 1: on the ground
  };
  Transform& Body() const;
  void Plant();
  void Pose(size_t leg, Vec3 footAt);
  std::vector<Foot> feet_;
};

}  // namespace engine
