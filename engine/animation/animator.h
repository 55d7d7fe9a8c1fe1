#pragma once
// Animator parameters (float with damping, int, bool, trigger) and a small state model that follows them:
// states with clip names and lengths, and transitions on parameter conditions.
//
// A state whose clip is one of `clips` plays it while current: the clip's keys and part tracks set
// the pose of this object and its parts (a non-looping clip holds its last pose), and its events fire
// as their times pass. A transition with a duration blends from the pose the old state left.
// Clip time is the state's time in seconds, so a state's length should be its clip's.
//
// Triggers stay set until a transition that tests them fires (that transition consumes them) or
// ResetTrigger clears them; an unconsumed trigger waits for the next state that can use it.
// timesSet counts every SetTrigger, so tests and the runner can see a trigger that was fired and consumed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/game_object.h"

namespace engine {

MURK_ENUM(AnimatorParameterType, Float, Int, Bool, Trigger)
MURK_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

struct AnimatorParameter {
  MURK_RECORD(AnimatorParameter)
  MURK_FIELD(std::string, name);
  MURK_FIELD(AnimatorParameterType, type) = AnimatorParameterType::Float;
  MURK_FIELD(float, floatValue) = 0;
  MURK_FIELD(int, intValue) = 0;
  MURK_FIELD(bool, boolValue) = false;  // bools and triggers
  MURK_FIELD(float, velocity) = 0;      // of the damped float ease
  MURK_FIELD(int, timesSet) = 0;        // triggers
};

struct AnimatorCondition {
  MURK_RECORD(AnimatorCondition)
  MURK_FIELD(std::string, parameter);
  MURK_FIELD(AnimatorConditionMode, mode) = AnimatorConditionMode::If;
  MURK_FIELD(float, threshold) = 0;
};

struct AnimatorState {
  MURK_RECORD(AnimatorState)
  MURK_FIELD(std::string, name);
  MURK_FIELD(std::string, clip);
  MURK_FIELD(float, length) = 1;  // seconds at speed 1
  MURK_FIELD(float, speed) = 1;
  MURK_FIELD(bool, loop) = false;
};

struct AnimatorTransition {
  MURK_RECORD(AnimatorTransition)
  MURK_FIELD(std::string, from);  // a state name, or "Any"
  MURK_FIELD(std::string, to);
  MURK_FIELD(std::vector<AnimatorCondition>, conditions);
  MURK_FIELD(bool, hasExitTime) = false;
  MURK_FIELD(float, exitTime) = 1;  // normalized time of the source state
  MURK_FIELD(float, duration) = 0;  // the pose blends over it; the state model switches at once
};

// A further state model over the same parameters, so that parts move on their own: the four
// drawers of a cabinet, each following its own bool. Its clips are the animator's.
struct AnimatorLayer {
  MURK_RECORD(AnimatorLayer)
  MURK_FIELD(std::string, name);
  MURK_FIELD(std::vector<AnimatorState>, states);
  MURK_FIELD(std::vector<AnimatorTransition>, transitions);
  MURK_FIELD(std::string, defaultState);  // empty: the first state
  // Where the layer's model is; written by the model.
  MURK_FIELD(std::string, currentState);
  MURK_FIELD(float, stateTime) = 0;
  MURK_FIELD(float, normalizedTime) = 0;
};

class Animator : public Component {
  MURK_COMPONENT(Animator, Component)
 public:
  MURK_FIELD(std::vector<AnimatorParameter>, parameters);
  MURK_FIELD(std::vector<AnimatorState>, states);
  MURK_FIELD(std::vector<AnimatorTransition>, transitions);
  MURK_FIELD(std::vector<AnimationClip>, clips);  // what states play on the object and its parts
  MURK_FIELD(std::vector<AnimatorLayer>, layers);  // advanced after the base model, in order
  MURK_FIELD(std::string, defaultState);  // empty: the first state
  MURK_FIELD(float, speed) = 1;
  // Where the state model is; written by the model.
  MURK_FIELD(std::string, currentState);
  MURK_FIELD(float, stateTime) = 0;        // seconds in the current state
  MURK_FIELD(float, normalizedTime) = 0;   // stateTime / length, counting loops
  MURK_FIELD(std::string, previousState);  // the state the last transition left, for blending

  // Unknown names and wrong kinds are logged and leave everything as it was.
  void SetFloat(std::string_view name, float value);
  // Eases toward value with a critically damped spring that settles in about dampTime seconds.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;  // bools and triggers
  bool HasParameter(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;

  // Jumps to a state from its start.
  void Play(std::string_view state);
  bool IsInState(std::string_view state) const { return currentState == state; }
  const AnimatorState* CurrentState() const;
  // True once a non-looping current state has run its length.
  bool CurrentStateEnded() const;
  // Parameters back to their scene values and the model to its default state.
  void Rebind();
  MURK_OP(Rebind)

  // Advances the state model by dt game seconds; the animation system calls it every frame.
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  AnimatorParameter* Param(std::string_view name, AnimatorParameterType type, const char* what);
  const AnimatorParameter* ParamForRead(std::string_view name, AnimatorParameterType type) const;
  // What a state model plays besides its state: the pose blend of its last transition.
  struct PoseBlend {
    std::string from;  // the clip of the state a blending transition left
    float fromTime = 0, length = 0, elapsed = 0;
    bool entered = false;  // the current state has not played a frame yet
  };
  // The base model or a layer, seen the same way.
  struct Model {
    const std::vector<AnimatorState>& states;
    const std::vector<AnimatorTransition>& transitions;
    const std::string& defaultState;
    std::string& currentState;
    float& stateTime;
    float& normalizedTime;
    std::string* previousState;  // the base model's only
    PoseBlend& blend;
  };
  Model Base();
  Model Layer(size_t i);
  static const AnimatorState* FindState(const Model& m, std::string_view name);
  const AnimatorState* FindState(std::string_view name) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  static void Enter(Model& m, const AnimatorState* s);
  static void EnterDefault(Model& m);
  void Enter(const AnimatorState* s);
  void AdvanceModel(Model m, float dt);
  const AnimationClip* ClipOf(const AnimatorState* s) const;
  static float ClipTime(const AnimatorState* s, const AnimationClip& c, float t);
  // Poses the model's current clip at its current time and fires its events since `fromTime`.
  void PlayStateClip(Model& m, float fromTime, bool entered, float dt);
  std::vector<AnimatorParameter> sceneParameters_;
  PoseBlend baseBlend_;
  std::vector<PoseBlend> layerBlends_;
};

}  // namespace engine
