#pragma once
// The body of a monster in motion, worked out every frame instead of keyed: it breathes when it
// stands, swings its legs and arms in a walk or run cycle timed by the ground it really covers (so
// the feet never slide), and takes the pose of what its animator is doing: rearing with its arms up
// while it screams, lunging at a bite or a catch, reaching out at an interaction point. Each step
// it takes is heard on its step channel.
//
// Sits on the model object; its parts are the model's children, posed from where the scene put
// them, so the model's own clips (a sway, a catch lunge of the whole body) still apply on top.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"

MURK_ENUM(MonsterLimbKind, Leg, Arm)

// A leg or an arm: its parts (an arm and its hand) turn together about the hip or shoulder.
struct MonsterLimb {
  MURK_RECORD(MonsterLimb)
  MURK_FIELD(std::vector<std::string>, parts);
  MURK_FIELD(MonsterLimbKind, kind) = MonsterLimbKind::Leg;
  MURK_FIELD(engine::Vec3, pivot);  // hip or shoulder, in the model's space
  MURK_FIELD(float, phase) = 0;     // in cycles; 0.5 swings against a limb at 0
  MURK_FIELD(float, side) = 0;      // -1 left, 1 right: the way an arm lifts in a scream
  MURK_FIELD(float, scale) = 1;     // of the swing: a short foreleg swings less
  MURK_FIELD(float, lunge) = 0;     // pitch at the height of a bite, degrees; negative reaches forward
  MURK_FIELD(float, reach) = 0;     // pitch while acting at a point, degrees
  MURK_FIELD(float, raise) = 0;     // sideways lift while screaming, degrees
};

class MonsterMotion : public engine::Component {
  MURK_COMPONENT(MonsterMotion, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Animator>, animator);  // empty: this object's, else the nearest above
  MURK_FIELD(std::vector<MonsterLimb>, limbs);
  MURK_FIELD(std::vector<std::string>, upperBody);  // lean, bob and lunge with the arms
  MURK_FIELD(std::vector<std::string>, chest);      // swell with each breath
  MURK_FIELD(std::string, head);                    // follows the upper body by position only (it looks)
  MURK_FIELD(engine::Vec3, hip);                    // where the upper body bends, in the model's space
  MURK_FIELD(float, strideLength) = 1.4f;           // metres for a full cycle (two steps)
  MURK_FIELD(float, walkSpeed) = 1.8f;              // full walk swing from here
  MURK_FIELD(float, runSpeed) = 5;                  // full run swing and lean from here
  MURK_FIELD(float, walkSwing) = 26;                // degrees either way
  MURK_FIELD(float, runSwing) = 48;
  MURK_FIELD(float, runLean) = 14;                  // degrees forward
  MURK_FIELD(float, bob) = 0.04f;                   // metres the body rises each step
  MURK_FIELD(float, breathPeriod) = 3.2f;           // seconds a breath at rest
  MURK_FIELD(float, breathDepth) = 0.04f;           // chest swell, a fraction
  MURK_FIELD(float, lungeReach) = 0.35f;            // metres forward at the height of a bite
  MURK_FIELD(float, lungeLean) = 24;
  MURK_FIELD(float, screamLean) = -12;              // rearing back
  MURK_FIELD(std::vector<std::string>, attackStates);  // animator states that are a bite or a catch
  MURK_FIELD(std::vector<std::string>, screamStates);
  MURK_FIELD(std::vector<std::string>, actStates);
  MURK_FIELD(engine::Ref<engine::AudioSource>, stepAudio);
  MURK_FIELD(std::vector<engine::AudioClipRef>, stepClips);
  MURK_FIELD(float, stepVolume) = 0.6f;  // walking; a run is heard at full volume
  // What the body is doing, for scripts and tests.
  MURK_FIELD(float, groundSpeed) = 0;  // metres a second, smoothed
  MURK_FIELD(float, cycle) = 0;        // of the gait, in cycles
  MURK_FIELD(int, stepsTaken) = 0;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  struct Rest {
    engine::Transform* part = nullptr;
    engine::Vec3 position, scale;
    engine::Quat rotation;
  };
  engine::Transform* Part(const std::string& path);
  void Remember(engine::Transform* t);
  const Rest* RestOf(engine::Transform* t) const;
  bool InState(const std::vector<std::string>& names) const;
  float LungeCurve() const;
  float Running() const;  // 0 at a walk, 1 at a full run
  void Step();
  void Pose();
  engine::Transform* Mover();

  std::vector<Rest> rest_;
  engine::Vec3 lastAt_;
  bool hasLast_ = false;
  float clock_ = 0, breath_ = 0;
  float scream_ = 0, act_ = 0;  // eased weights of the poses
};
