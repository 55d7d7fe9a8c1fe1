// The character body's collide-and-slide move.
#include <btBulletCollisionCommon.h>

#include "engine/base/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/character_body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_callbacks.h"

namespace engine {

namespace {
constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetration = 4;
constexpr float kContactOffset = 4e-3f;  // stop this short of a hit; Bullet's casts crawl when started closer
constexpr float kMinMove = 1e-5f;
constexpr float kOverClip = 1.001f;      // leaves a plane slightly, so it is not met again at once
constexpr float kFlagSlope = 0.1f;       // normals steeper than this count as above or below

Vec3 Horizontal(Vec3 v) { return {v.x, 0, v.z}; }

Vec3 ClipVelocity(Vec3 v, Vec3 n) {
  float into = Dot(v, n);
  into = into < 0 ? into * kOverClip : into / kOverClip;
  return v - n * into;
}

// Slides v along every plane it runs into: one plane, the crease of two, or nothing when boxed in by three.
Vec3 ClipToPlanes(Vec3 v, const Vec3* planes, int count) {
  for (int i = 0; i < count; ++i) {
    if (Dot(v, planes[i]) >= 0) continue;
    Vec3 clipped = ClipVelocity(v, planes[i]);
    for (int j = 0; j < count; ++j) {
      if (j == i || Dot(clipped, planes[j]) >= 0) continue;
      clipped = ClipVelocity(clipped, planes[j]);
      if (Dot(clipped, planes[i]) >= 0) continue;
      Vec3 crease = Cross(planes[i], planes[j]).Normalized();
      clipped = crease * Dot(crease, v);
      for (int k = 0; k < count; ++k)
        if (k != i && k != j && Dot(clipped, planes[k]) < 0) return {};
    }
    return clipped;
  }
  return v;
}
}  // namespace

bool CharacterBody::Walkable(Vec3 n) const { return n.y >= std::cos(slopeLimit_ * kDeg2Rad) - 1e-4f; }

CharacterBody::Sweep CharacterBody::Cast(Vec3 from, Vec3 delta) const {
  Sweep out;
  float length = delta.Length();
  if (length < kMinMove) return out;
  QueryRules rules{world_.Layers().Mask(collider_.Layer()), false, collider_.object_.get()};
  SweepResult r;
  // Straight down, only the bottom sphere can touch first; a sphere is far cheaper to sweep.
  bool down = delta.x == 0 && delta.z == 0 && delta.y < 0;
  Vec3 start = down ? from - Vec3{0, builtHeight_ / 2 - builtRadius_, 0} : from;
  btVector3 a = ToBt(start), b = ToBt(start + delta);
  SweepCallback cb(rules, a, b, r, down ? footShape_->getRadius() : 0);
  const btConvexShape* shape = down ? static_cast<btConvexShape*>(footShape_.get()) : sweepShape_.get();
  world_.SweepInto(*shape, cb, a, b);
  if (!r.hit) return out;
  out.hit = true;
  out.distance = float(r.fraction) * length;
  out.normal = FromBt(r.normal).Normalized();
  out.point = FromBt(r.point);
  out.collider = ColliderOf(r.object);
  return out;
}

// Walkable ground under the capsule's axis, at most `reach` below its bottom. A capsule resting on a
// step's edge meets it at a steep angle; this tells standing on stairs from sliding off a ledge.
bool CharacterBody::GroundBelow(Vec3 centre, float reach, Vec3* normal) const {
  QueryRules rules{world_.Layers().Mask(collider_.Layer()), false, collider_.object_.get()};
  float length = builtHeight_ / 2 + skinWidth_ + reach + kContactOffset;
  btVector3 from = ToBt(centre), to = ToBt(centre - Vec3{0, length, 0});
  RayCallback cb(rules, false, from, to);
  world_.CastRayInto(cb, from, to);
  if (!cb.found) return false;
  Vec3 n = FromBt(cb.nearest.normal).Normalized();
  if (n.y < 0) n = -n;
  if (!Walkable(n)) return false;
  *normal = n;
  return true;
}

void CharacterBody::Record(const Sweep& s) {
  if (s.normal.y > kFlagSlope) flags_.below = true;
  else if (s.normal.y < -kFlagSlope) flags_.above = true;
  else flags_.sides = true;
  for (const CharacterHit& h : hits_)
    if (h.collider == s.collider->Handle()) return;
  hits_.push_back({s.collider->Handle(), s.point, s.normal, moveDirection_, moveLength_, s.collider->Material()});
}

// Pushes the capsule out of whatever it was left inside (something moved into it, or it grew).
void CharacterBody::Depenetrate(Vec3& centre) {
  QueryRules rules{world_.Layers().Mask(collider_.Layer()), false, collider_.object_.get()};
  for (int i = 0; i < kMaxDepenetration; ++i) {
    probe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCallback cb(rules, probe_.get(), false);
    world_.Bullet().contactTest(probe_.get(), cb);
    if (cb.deepest > -1e-4f) return;
    centre += FromBt(cb.pushOut).Normalized() * (float(-cb.deepest) + kContactOffset);
  }
}

CharacterBody::Slide CharacterBody::SlideMove(Vec3& centre, Vec3 delta, bool wallsOnly) {
  Slide out;
  Vec3 original = delta;
  Vec3 planes[kMaxSlides];
  int count = 0;
  for (int i = 0; i < kMaxSlides; ++i) {
    float length = delta.Length();
    if (length < kMinMove) break;
    Sweep s = Cast(centre, delta);
    if (!s.hit) {
      centre += delta;
      break;
    }
    float travel = std::max(s.distance - kContactOffset, 0.f);
    centre += delta * (travel / length);
    Record(s);
    out.blocked = true;
    Vec3 n = s.normal;
    if (Walkable(n)) {
      out.landed = true;
      if (!wallsOnly) groundNormal_ = n;
    } else if (wallsOnly) {
      // Steep ground met while walking is a wall: walking must not climb it.
      out.blockedByWall = true;
      Vec3 flat = Horizontal(n);
      if (flat.SqrLength() > 1e-6f) n = flat.Normalized();
    }
    Vec3 leftover = delta * (1.f - travel / length);
    bool known = false;
    for (int k = 0; k < count && !known; ++k) known = Dot(planes[k], n) > 0.99f;
    if (known) {
      delta = ClipVelocity(leftover, n);
    } else {
      planes[count++] = n;
      delta = ClipToPlanes(leftover, planes, count);
    }
    if (Dot(delta, original) <= 0) break;  // turning back would only jitter in a corner
  }
  return out;
}

// Lifts by stepOffset, walks, and settles; kept only if that got farther and ends on walkable ground.
bool CharacterBody::StepUp(Vec3& centre, Vec3 start, Vec3 horizontal, float down) {
  size_t hitCount = hits_.size();
  CollisionFlags flags = flags_;
  Vec3 groundNormal = groundNormal_;
  auto undo = [&] {
    hits_.resize(hitCount);
    flags_ = flags;
    groundNormal_ = groundNormal;
    return false;
  };
  Sweep lift = Cast(start, {0, stepOffset_, 0});
  float lifted = lift.hit ? std::max(lift.distance - kContactOffset, 0.f) : stepOffset_;
  if (lifted < kMinMove) return undo();
  Vec3 q = start + Vec3{0, lifted, 0};
  SlideMove(q, horizontal, true);
  if (Horizontal(q - start).SqrLength() <= Horizontal(centre - start).SqrLength() + 1e-8f) return undo();
  float drop = lifted + down + stepOffset_;
  Sweep land = Cast(q, {0, -drop, 0});
  if (!land.hit) return undo();
  // The step is measured where the capsule touches it, so its rounded bottom cannot climb higher ones.
  float ground = start.y - builtHeight_ / 2 - skinWidth_;
  if (land.point.y - ground > stepOffset_ + kContactOffset) return undo();
  q.y -= std::max(land.distance - kContactOffset, 0.f);
  Vec3 normal = land.normal;
  if (!Walkable(normal) && !GroundBelow(q, stepOffset_, &normal)) return undo();
  Record(land);
  grounded_ = true;
  groundNormal_ = normal;
  centre = q;
  return true;
}

// Falls by `down`; with `snap` the body also looks that much lower for ground to keep to (stairs down).
void CharacterBody::DownPass(Vec3& centre, float down, float snap) {
  float total = down + snap;
  if (total < kMinMove) return;
  Sweep s = Cast(centre, {0, -total, 0});
  if (s.hit) {
    Vec3 landed = centre - Vec3{0, std::max(s.distance - kContactOffset, 0.f), 0};
    Vec3 normal = s.normal;
    if (Walkable(normal) || GroundBelow(landed, stepOffset_, &normal)) {
      centre = landed;
      Record(s);
      grounded_ = true;
      groundNormal_ = normal;
      return;
    }
  }
  if (!s.hit || s.distance > down) {
    centre.y -= down;
    return;
  }
  // Too steep to stand on: the fall turns into a slide down the slope.
  if (SlideMove(centre, {0, -down, 0}, false).landed) grounded_ = true;
}

CollisionFlags CharacterBody::Move(Vec3 displacement, float dt) {
  hits_.clear();
  flags_ = {};
  if (!IsEnabled()) {
    velocity_ = {};
    return flags_;
  }
  if (!IsFinite(displacement)) {
    Log::Warning("CharacterBody: displacement is not finite, ignored");
    velocity_ = {};
    return flags_;
  }
  EnsureSweepShape();
  Vec3 startPosition = Position();
  Vec3 centre = startPosition + Center();
  moveDirection_ = displacement.Normalized();
  moveLength_ = displacement.Length();
  bool wasGrounded = grounded_;
  grounded_ = false;
  groundNormal_ = {};

  Depenetrate(centre);
  float up = std::max(displacement.y, 0.f), down = std::max(-displacement.y, 0.f);
  if (up > 0) SlideMove(centre, {0, up, 0}, false);
  Vec3 horizontal = Horizontal(displacement);
  bool stepped = false;
  if (horizontal.SqrLength() > kMinMove * kMinMove) {
    Vec3 start = centre;
    Slide side = SlideMove(centre, horizontal, true);
    if (side.blockedByWall && wasGrounded && up == 0 && stepOffset_ > 0)
      stepped = StepUp(centre, start, horizontal, down);
  }
  if (!stepped) DownPass(centre, down, wasGrounded && up == 0 ? stepOffset_ : 0.f);

  collider_.SetPose(centre - Center(), Quat::Identity());
  velocity_ = dt > 0 ? (Position() - startPosition) / dt : Vec3{};
  return flags_;
}

}  // namespace engine
