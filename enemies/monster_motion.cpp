#include "enemies/monster_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/time/time.h"

using engine::Quat;
using engine::Transform;
using engine::Vec3;

MURK_REGISTER(MonsterMotion)

namespace {
constexpr float kTau = 6.2831853f;
constexpr float kSpeedEase = 8;     // per second: the gait follows the body's speed this quickly
constexpr float kPoseEase = 6;      // per second: a scream or an action pose comes and goes
constexpr float kWarpJump = 3;      // metres in one frame: a teleport, not a stride
constexpr float kStepHeard = 0.4f;  // metres a second: slower shuffles make no sound
constexpr float kLungeRise = 0.3f;  // of the attack state's length, spent going in
constexpr float kTremble = 11;      // per second, of a screaming body's shake

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float Smooth(float v) {
  v = Clamp01(v);
  return v * v * (3 - 2 * v);
}
Vec3 About(Vec3 p, Vec3 pivot, Quat r) { return pivot + r * (p - pivot); }
// Looks are no part of the game's seeded draws: a run must play the same with or without them.
uint32_t Scramble(uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  return v ^ (v >> 16);
}
}  // namespace

void MonsterMotion::Awake() {
  if (!animator.Get()) animator = gameObject()->GetComponentInParent<engine::Animator>();
}

Transform* MonsterMotion::Part(const std::string& path) {
  Transform* t = transform().Find(path);
  if (!t) engine::Log::Warning("MonsterMotion on '{}': no part '{}'", name(), path);
  return t;
}

const MonsterMotion::Rest* MonsterMotion::RestOf(Transform* t) const {
  for (const Rest& r : rest_)
    if (r.part == t) return &r;
  return nullptr;
}

void MonsterMotion::Remember(Transform* t) {
  if (!t || RestOf(t)) return;
  rest_.push_back({t, t->localPosition(), t->localScale(), t->localRotation()});
}

void MonsterMotion::Start() {
  for (const MonsterLimb& l : limbs)
    for (const std::string& p : l.parts) Remember(Part(p));
  for (const std::string& p : upperBody) Remember(Part(p));
  for (const std::string& p : chest) Remember(Part(p));
  if (!head.empty()) Remember(Part(head));
  // Monsters of a kind do not breathe in step.
  const Vec3 at = transform().position();
  const uint32_t seed = Scramble(static_cast<uint32_t>(std::lround(at.x * 10)) * 73856093U ^
                                 static_cast<uint32_t>(std::lround(at.z * 10)) * 19349663U);
  clock_ = static_cast<float>(seed % 1000) / 1000.f * breathPeriod;
}

Transform* MonsterMotion::Mover() {
  Transform* p = transform().parent();
  return p ? p : &transform();
}

bool MonsterMotion::InState(const std::vector<std::string>& names) const {
  const engine::Animator* a = animator.Get();
  if (!a) return false;
  return std::find(names.begin(), names.end(), a->currentState) != names.end();
}

// 0 to 1 and back over the attack state: in fast, out slowly.
float MonsterMotion::LungeCurve() const {
  const engine::Animator* a = animator.Get();
  if (!a || !InState(attackStates)) return 0;
  const engine::AnimatorState* s = a->CurrentState();
  const float length = s && s->length > 0 ? s->length : 1;
  const float t = a->stateTime / length;
  return t < kLungeRise ? Smooth(t / kLungeRise) : 1 - Smooth((t - kLungeRise) / (1 - kLungeRise));
}

float MonsterMotion::Running() const {
  return Clamp01((groundSpeed - walkSpeed) / std::max(0.01f, runSpeed - walkSpeed));
}

void MonsterMotion::Step() {
  ++stepsTaken;
  engine::AudioSource* s = stepAudio.Get();
  if (!s || stepClips.empty()) return;
  const uint32_t pick = Scramble(static_cast<uint32_t>(stepsTaken)) % static_cast<uint32_t>(stepClips.size());
  s->PlayOneShot(stepClips[pick], stepVolume + (1 - stepVolume) * Running());
}

void MonsterMotion::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  if (dt <= 0) return;
  // The gait comes from the ground really covered, whatever moved the body.
  const Vec3 at = Mover()->position();
  float moved = 0;
  if (hasLast_) {
    Vec3 d = at - lastAt_;
    d.y = 0;
    moved = d.Length();
    if (moved > kWarpJump) moved = 0;
  }
  lastAt_ = at;
  hasLast_ = true;
  groundSpeed += (moved / dt - groundSpeed) * std::min(1.f, dt * kSpeedEase);
  const float before = cycle;
  cycle += moved / std::max(0.1f, strideLength * (1 + 0.6f * Running()));  // a run takes longer strides
  if (std::floor(cycle * 2) != std::floor(before * 2) && groundSpeed > kStepHeard) Step();

  clock_ += dt * (1 + Running() + scream_);  // a running or screaming body breathes faster
  breath_ = std::sin(kTau * clock_ / std::max(0.1f, breathPeriod));
  const float ease = std::min(1.f, dt * kPoseEase);
  scream_ += ((InState(screamStates) ? 1.f : 0.f) - scream_) * ease;
  act_ += ((InState(actStates) ? 1.f : 0.f) - act_) * ease;
  Pose();
}

void MonsterMotion::Pose() {
  const float walking = Smooth(groundSpeed / std::max(0.01f, walkSpeed));
  const float running = Smooth(Running());
  const float lunge = LungeCurve();
  const float swing = walking * (walkSwing + (runSwing - walkSwing) * running);
  const float tremble = scream_ * std::sin(kTau * kTremble * clock_);

  // The upper body: leans into a run, rears in a scream, throws itself at a bite, stoops to act.
  const float lean = runLean * running + screamLean * scream_ + lungeLean * lunge + 10 * act_;
  const float rise = bob * walking * (1 + running) * (0.5f - 0.5f * std::cos(2 * kTau * cycle)) +
                     0.012f * breath_ * (1 - walking);
  const Vec3 shift{0.01f * tremble, rise, lungeReach * lunge};
  const Quat bend = Quat::AngleAxis(lean, Vec3::Right());
  auto upper = [&](const Rest& r, Vec3 p, Quat q, bool turn) {
    r.part->SetLocalPosition(About(p, hip, bend) + shift);
    if (turn) r.part->SetLocalRotation(bend * q);
  };

  for (const MonsterLimb& l : limbs) {
    const bool arm = l.kind == MonsterLimbKind::Arm;
    float pitch = swing * l.scale * std::sin(kTau * (cycle + l.phase)) + l.lunge * lunge + l.reach * act_;
    float roll = 0;
    if (arm) {
      pitch += 3 * breath_ * (1 - walking);  // hanging arms sway with the breath
      roll = l.side * (l.raise * scream_ + 3 * tremble);
    }
    const Quat turn = Quat::AngleAxis(pitch, Vec3::Right()) * Quat::AngleAxis(roll, Vec3::Forward());
    for (const std::string& path : l.parts) {
      const Rest* r = RestOf(transform().Find(path));
      if (!r) continue;
      const Vec3 p = About(r->position, l.pivot, turn);
      const Quat q = turn * r->rotation;
      if (arm) upper(*r, p, q, true);
      else {
        r->part->SetLocalPosition(p);
        r->part->SetLocalRotation(q);
      }
    }
  }
  for (const std::string& path : upperBody)
    if (const Rest* r = RestOf(transform().Find(path))) upper(*r, r->position, r->rotation, true);
  if (!head.empty())
    if (const Rest* r = RestOf(transform().Find(head))) upper(*r, r->position, r->rotation, false);
  const float swell = 1 + breathDepth * breath_;
  for (const std::string& path : chest)
    if (const Rest* r = RestOf(transform().Find(path)))
      r->part->SetLocalScale({r->scale.x * swell, r->scale.y * (1 + 0.3f * (swell - 1)), r->scale.z * swell});
}

MURK_DEFINE_TYPE(MonsterLimb)
