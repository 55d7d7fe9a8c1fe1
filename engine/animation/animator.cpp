#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/base/log.h"

namespace engine {

MURK_REGISTER(Animator)

namespace {
const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}
// Frame times summed in floats fall a hair short of whole lengths; this much counts as reached.
constexpr float kTimeTolerance = 1e-4f;
bool BoolLike(AnimatorParameterType t) { return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger; }
}  // namespace

void Animator::Awake() {
  sceneParameters_ = parameters;
  if (currentState.empty()) Enter(FindState(defaultState.empty() && !states.empty() ? states[0].name : defaultState));
}

void Animator::OnEnable() { AnimationSystem::Get().animators.Add(this); }
void Animator::OnDisable() { AnimationSystem::Get().animators.Remove(this); }

AnimatorParameter* Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) {
  for (AnimatorParameter& p : parameters) {
    if (p.name != name) continue;
    bool ok = p.type == type || (BoolLike(p.type) && BoolLike(type) && type == AnimatorParameterType::Bool);
    if (!ok) {
      Log::Warning("Animator on '{}': {} of parameter '{}', which is a {}", this->name(), what, name, TypeName(p.type));
      return nullptr;
    }
    return &p;
  }
  Log::Warning("Animator on '{}': parameter '{}' does not exist", this->name(), name);
  return nullptr;
}

const AnimatorParameter* Animator::ParamForRead(std::string_view name, AnimatorParameterType type) const {
  return const_cast<Animator*>(this)->Param(name, type, "read");
}

const AnimatorParameter* Animator::FindParameter(std::string_view name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

bool Animator::HasParameter(std::string_view name) const { return FindParameter(name) != nullptr; }

void Animator::SetFloat(std::string_view name, float value) {
  if (AnimatorParameter* p = Param(name, AnimatorParameterType::Float, "SetFloat")) {
    p->floatValue = value;
    p->velocity = 0;
  }
}

void Animator::SetFloat(std::string_view name, float target, float dampTime, float dt) {
  AnimatorParameter* p = Param(name, AnimatorParameterType::Float, "SetFloat");
  if (!p) return;
  if (dampTime <= 0) {
    p->floatValue = target;
    p->velocity = 0;
    return;
  }
  if (dt <= 0) return;  // paused: hold
  // Exact step of x'' = -w^2 (x - target) - 2w x' with w = 2 / dampTime, so any frame rate gives the same curve.
  float w = 2.f / dampTime;
  float change = p->floatValue - target;
  float temp = (p->velocity + w * change) * dt;
  float decay = std::exp(-w * dt);
  float next = target + (change + temp) * decay;
  p->velocity = (p->velocity - w * temp) * decay;
  // A target that jumped past the value must not be overshot.
  if ((target - p->floatValue > 0) == (next > target)) {
    next = target;
    p->velocity = 0;
  }
  p->floatValue = next;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (AnimatorParameter* p = Param(name, AnimatorParameterType::Int, "SetInteger")) p->intValue = value;
}

void Animator::SetBool(std::string_view name, bool value) {
  AnimatorParameter* p = Param(name, AnimatorParameterType::Bool, "SetBool");
  if (p) p->boolValue = value;
}

void Animator::SetTrigger(std::string_view name) {
  if (AnimatorParameter* p = Param(name, AnimatorParameterType::Trigger, "SetTrigger")) {
    p->boolValue = true;
    ++p->timesSet;
  }
}

void Animator::ResetTrigger(std::string_view name) {
  if (AnimatorParameter* p = Param(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->boolValue = false;
}

float Animator::GetFloat(std::string_view name) const {
  const AnimatorParameter* p = ParamForRead(name, AnimatorParameterType::Float);
  return p ? p->floatValue : 0.f;
}

int Animator::GetInteger(std::string_view name) const {
  const AnimatorParameter* p = ParamForRead(name, AnimatorParameterType::Int);
  return p ? p->intValue : 0;
}

bool Animator::GetBool(std::string_view name) const {
  const AnimatorParameter* p = ParamForRead(name, AnimatorParameterType::Bool);
  return p && p->boolValue;
}

const AnimatorState* Animator::FindState(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorState* Animator::CurrentState() const { return FindState(currentState); }

bool Animator::CurrentStateEnded() const {
  const AnimatorState* s = CurrentState();
  return s && !s->loop && normalizedTime >= 1.f - kTimeTolerance;
}

void Animator::Enter(const AnimatorState* s) {
  currentState = s ? s->name : std::string();
  stateTime = 0;
  normalizedTime = 0;
}

void Animator::Play(std::string_view state) {
  const AnimatorState* s = FindState(state);
  if (!s) {
    Log::Warning("Animator on '{}': no state '{}'", name(), state);
    return;
  }
  previousState = currentState;
  Enter(s);
}

void Animator::Rebind() {
  parameters = sceneParameters_;
  previousState.clear();
  Enter(FindState(defaultState.empty() && !states.empty() ? states[0].name : defaultState));
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorParameter* p = FindParameter(c.parameter);
    if (!p) return false;
    float v = p->type == AnimatorParameterType::Float ? p->floatValue : static_cast<float>(p->intValue);
    bool b = p->boolValue;
    switch (c.mode) {
      case AnimatorConditionMode::If: if (!b) return false; break;
      case AnimatorConditionMode::IfNot: if (b) return false; break;
      case AnimatorConditionMode::Greater: if (!(v > c.threshold)) return false; break;
      case AnimatorConditionMode::Less: if (!(v < c.threshold)) return false; break;
      case AnimatorConditionMode::Equals: if (v != c.threshold) return false; break;
      case AnimatorConditionMode::NotEqual: if (v == c.threshold) return false; break;
    }
  }
  return true;
}

void Animator::Advance(float dt) {
  // States given after the animator woke (made in code) start in the default state too.
  if (currentState.empty() && !states.empty()) Enter(FindState(defaultState.empty() ? states[0].name : defaultState));
  const AnimatorState* s = CurrentState();
  if (s) {
    stateTime += dt * speed * s->speed;
    float length = s->length > 0 ? s->length : 0.f;
    normalizedTime = length > 0 ? stateTime / length : 1.f;
  }
  // One transition a frame: "Any" transitions first, then those of the current state, in list order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : transitions) {
      bool fromHere = pass == 0 ? t.from == "Any" : (t.from == currentState && !currentState.empty());
      if (!fromHere) continue;
      if (pass == 0 && t.to == currentState) continue;  // an Any transition does not restart its own target
      if (t.hasExitTime && normalizedTime < t.exitTime - kTimeTolerance) continue;
      if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every frame
      if (!ConditionsHold(t)) continue;
      const AnimatorState* to = FindState(t.to);
      if (!to) {
        Log::Warning("Animator on '{}': transition to unknown state '{}'", name(), t.to);
        continue;
      }
      for (const AnimatorCondition& c : t.conditions)
        for (AnimatorParameter& p : parameters)
          if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.boolValue = false;
      previousState = currentState;
      Enter(to);
      return;
    }
  }
}

}  // namespace engine
