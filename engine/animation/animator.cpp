/*
 * Runs a base state machine and one per layer over a single shared parameter list. Callers write
 * parameters; Advance then moves each machine's state time on and takes at most one transition
 * whose conditions hold, after which PlayStateClip fires the due clip events and poses the object.
 * Base and Layer present either kind of machine as a Model, so the same stepping code serves both.
 * Enabling and disabling add the animator to and remove it from the animation system's list.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"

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
  // Kept as the values Rebind restores.
  sceneParameters_ = parameters;
  // A state already set in the scene data is kept instead of starting at the default.
  if (currentState.empty()) {
    Model m = Base();
    EnterDefault(m);
  }
}

void Animator::OnEnable() { AnimationSystem::Get().animators.Add(this); }
void Animator::OnDisable() { AnimationSystem::Get().animators.Remove(this); }

AnimatorParameter* Animator::Param(std::string_view name, AnimatorParameterType type, const char* what) {
  for (AnimatorParameter& p : parameters) {
    if (p.name != name) continue;
    // A trigger can be read and written as a bool, but a plain bool refuses SetTrigger and
    // ResetTrigger.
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
  // Param changes nothing itself; the cast just lets reads share its lookup and type check.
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
    // A later damped SetFloat then starts from rest.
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
  // From rest at 0 toward 1 with dampTime 0.2 and dt 0.1, w is 10, change -1, temp -1 and decay
  // about 0.368, giving a value near 0.264 and a velocity near 3.68.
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
    // Goes up even when the trigger was already set; ResetTrigger and transitions leave the count
    // alone.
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

Animator::Model Animator::Base() {
  return {states, transitions, defaultState, currentState, stateTime, normalizedTime, &previousState, baseBlend_};
}

Animator::Model Animator::Layer(size_t i) {
  // Blend state is kept beside the layers and matched by index, so its size must follow theirs
  // before it is indexed.
  if (layerBlends_.size() != layers.size()) layerBlends_.resize(layers.size());
  AnimatorLayer& l = layers[i];
  return {l.states, l.transitions, l.defaultState, l.currentState, l.stateTime, l.normalizedTime, nullptr, layerBlends_[i]};
}

const AnimatorState* Animator::FindState(const Model& m, std::string_view name) {
  for (const AnimatorState& s : m.states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorState* Animator::FindState(std::string_view name) const {
  for (const AnimatorState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorState* Animator::CurrentState() const { return FindState(currentState); }

bool Animator::CurrentStateEnded() const {
  const AnimatorState* s = CurrentState();
  // Looping states do not end; a state without a length has normalizedTime 1 from its first step
  // and so counts as ended.
  return s && !s->loop && normalizedTime >= 1.f - kTimeTolerance;
}

// Restarts the state's clock and flags the entry so that the next step fires events at time 0.
// previousState and the outgoing blend are left for the caller to set.
void Animator::Enter(Model& m, const AnimatorState* s) {
  m.currentState = s ? s->name : std::string();
  m.stateTime = 0;
  m.normalizedTime = 0;
  m.blend.entered = true;
}

void Animator::EnterDefault(Model& m) {
  if (m.states.empty()) return Enter(m, nullptr);
  // An unknown default leaves currentState empty, and AdvanceModel tries again on the next step.
  Enter(m, FindState(m, m.defaultState.empty() ? m.states[0].name : m.defaultState));
}

void Animator::Enter(const AnimatorState* s) {
  Model m = Base();
  Enter(m, s);
}

const AnimationClip* Animator::ClipOf(const AnimatorState* s) const {
  if (!s || s->clip.empty()) return nullptr;
  for (const AnimationClip& c : clips)
    if (c.name == s->clip) return &c;
  return nullptr;
}

// Maps state time to a position in the clip: for a 2 s clip, 5 s gives 1 when looping and 2
// otherwise; negative times give 0.
float Animator::ClipTime(const AnimatorState* s, const AnimationClip& c, float t) {
  float len = std::max(0.f, c.length);
  if (len <= 0) return 0;
  if (s->loop || c.loop) return std::fmod(std::max(0.f, t), len);
  return std::clamp(t, 0.f, len);
}

void Animator::PlayStateClip(Model& m, float fromTime, bool entered, float dt) {
  const AnimatorState* s = FindState(m, m.currentState);
  const AnimationClip* c = ClipOf(s);
  if (!c) return;
  AnimationClip clip = *c;  // event receivers may edit the clip list
  std::string state = m.currentState;
  float to = ClipTime(s, clip, m.stateTime);
  if (!clip.events.empty()) {
    // Just before 0 on entry, so events at the start fire; a loop that wrapped fires the tail first.
    float from = entered ? -1e-6f : ClipTime(s, clip, fromTime);
    // The clip time falls below its old value after a loop: going from 0.9 to 0.1, events later
    // than 0.9 or no later than 0.1 are due.
    bool wrapped = !entered && to < from;
    Ref<Animator> self(this);
    for (const AnimationEventData& e : clip.events) {
      bool due = wrapped ? (e.time > from || e.time <= to) : (e.time > from && e.time <= to);
      if (!due) continue;
      FireAnimationEvent(gameObject(), e, clip.name);
      if (!self || m.currentState != state) return;  // a receiver changed the model
    }
  }
  const AnimationClip* from = nullptr;
  float w = 1;
  PoseBlend& b = m.blend;
  if (!b.from.empty()) {
    b.elapsed += dt;
    w = b.length > 0 ? std::min(1.f, b.elapsed / b.length) : 1.f;
    for (const AnimationClip& o : clips)
      if (o.name == b.from) from = &o;
    // Cleared once complete; the clip found above is still passed on, but a weight of 1 ignores
    // it.
    if (w >= 1.f) b.from.clear();
  }
  ApplyClipPose(gameObject(), clip, to, from, b.fromTime, w);
}

void Animator::Play(std::string_view state) {
  const AnimatorState* s = FindState(state);
  if (!s) {
    Log::Warning("Animator on '{}': no state '{}'", name(), state);
    return;
  }
  previousState = currentState;
  // A direct Play is a cut: a blend in progress is dropped, and the state restarts even if it is
  // already current.
  baseBlend_.from.clear();
  Enter(s);
}

void Animator::Rebind() {
  parameters = sceneParameters_;
  previousState.clear();
  Model base = Base();
  // An unfinished blend would otherwise go on into the default state.
  base.blend.from.clear();
  EnterDefault(base);
  for (size_t i = 0; i < layers.size(); ++i) {
    Model m = Layer(i);
    m.blend.from.clear();
    EnterDefault(m);
  }
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const AnimatorParameter* p = FindParameter(c.parameter);
    // A condition on a missing parameter fails without a log.
    if (!p) return false;
    // Ints are compared with the threshold as floats; If and IfNot look at boolValue instead.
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
  AdvanceModel(Base(), dt);
  // Layers go after the base, so they overwrite its pose where both key the same part, and a
  // trigger the base spent is already clear for them.
  for (size_t i = 0; i < layers.size(); ++i) AdvanceModel(Layer(i), dt);
}

void Animator::AdvanceModel(Model m, float dt) {
  // States given after the animator woke (made in code) start in the default state too.
  if (m.currentState.empty() && !m.states.empty()) EnterDefault(m);
  const AnimatorState* s = FindState(m, m.currentState);
  // Clip events due this step lie after this time, so it is taken before stateTime moves.
  float before = m.stateTime;
  bool entered = m.blend.entered;
  m.blend.entered = false;
  if (s) {
    m.stateTime += dt * speed * s->speed;
    float length = s->length > 0 ? s->length : 0.f;
    // Not wrapped for loops: 3 s into a 2 s state gives 1.5, so an exit time of 0.75 stays met in
    // later passes too.
    m.normalizedTime = length > 0 ? m.stateTime / length : 1.f;
  }
  // One transition a frame: "Any" transitions first, then those of the current state, in list order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : m.transitions) {
      bool fromHere = pass == 0 ? t.from == "Any" : (t.from == m.currentState && !m.currentState.empty());
      if (!fromHere) continue;
      if (pass == 0 && t.to == m.currentState) continue;  // an Any transition does not restart its own target
      if (t.hasExitTime && m.normalizedTime < t.exitTime - kTimeTolerance) continue;
      if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every frame
      if (!ConditionsHold(t)) continue;
      const AnimatorState* to = FindState(m, t.to);
      if (!to) {
        Log::Warning("Animator on '{}': transition to unknown state '{}'", name(), t.to);
        continue;
      }
      // Triggers are spent just by a transition that is taken; one turned down above leaves them
      // set.
      for (const AnimatorCondition& c : t.conditions)
        for (AnimatorParameter& p : parameters)
          if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger) p.boolValue = false;
      const AnimationClip* leftClip = ClipOf(s);
      if (t.duration > 0 && leftClip) {
        m.blend.from = leftClip->name;
        // The outgoing clip stays frozen at this time while it fades; only the weight moves on.
        m.blend.fromTime = ClipTime(s, *leftClip, m.stateTime);
        m.blend.length = t.duration;
        m.blend.elapsed = 0;
      } else {
        m.blend.from.clear();
      }
      // Has to come before Enter overwrites currentState.
      if (m.previousState) *m.previousState = m.currentState;
      Enter(m, to);
      // The call below already fires the start events, so the flag must not make the next step
      // fire them again.
      m.blend.entered = false;
      // The blend starts on this frame: a duration of 0.25 and dt of 0.05 give the new pose a
      // weight of 0.2.
      PlayStateClip(m, 0, true, dt);
      return;
    }
  }
  PlayStateClip(m, before, entered, dt);
}

}  // namespace engine

MURK_DEFINE_TYPE(engine::AnimatorParameter)
MURK_DEFINE_TYPE(engine::AnimatorCondition)
MURK_DEFINE_TYPE(engine::AnimatorState)
MURK_DEFINE_TYPE(engine::AnimatorTransition)
MURK_DEFINE_TYPE(engine::AnimatorLayer)
