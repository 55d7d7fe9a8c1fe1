#pragma once
// An upright capsule moved by collide-and-slide: it slides along walls, climbs steps up to stepOffset,
// stays on slopes up to slopeLimit, slides down steeper ones and keeps to stairs going down.
// Made and owned by PhysicsWorld; its capsule is an ordinary collider (rays and triggers see it).
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/physics_types.h"

class btCapsuleShape;
class btSphereShape;
class btCollisionObject;

namespace engine {

class PhysicsCollider;
class PhysicsWorld;

struct CharacterDesc {
  Vec3 position;          // the body's origin; the capsule sits at position + center
  float height = 2.f;     // end to end
  float radius = 0.5f;
  Vec3 center;
  float slopeLimit = 45.f;  // degrees
  float stepOffset = 0.3f;
  float skinWidth = 0.02f;  // gap kept between the capsule and what it touches
  int layer = 0;
  bool enabled = true;
  void* user = nullptr;
  int userId = 0;
};

class CharacterBody {
 public:
  ~CharacterBody();
  CharacterBody(const CharacterBody&) = delete;
  CharacterBody& operator=(const CharacterBody&) = delete;

  CharacterHandle Handle() const { return handle_; }
  ColliderHandle GetCollider() const;

  // Moves by displacement, sliding on what it meets; dt only turns the result into Velocity().
  // A disabled body does not move. Hits() lists each collider touched on the way.
  CollisionFlags Move(Vec3 displacement, float dt);
  // Moves at velocity (its vertical part is ignored) while falling under the world's gravity.
  CollisionFlags SimpleMove(Vec3 velocity, float dt);

  // True when the last move's downward part ended on ground no steeper than slopeLimit.
  bool IsGrounded() const { return grounded_; }
  Vec3 GroundNormal() const { return groundNormal_; }
  Vec3 Velocity() const { return velocity_; }
  CollisionFlags Flags() const { return flags_; }
  const std::vector<CharacterHit>& Hits() const { return hits_; }

  Vec3 Position() const;
  void SetPosition(Vec3 position);  // a teleport: no sweep, no hits
  float Height() const;
  void SetHeight(float height);
  float Radius() const;
  void SetRadius(float radius);
  Vec3 Center() const;
  void SetCenter(Vec3 center);
  float SlopeLimit() const { return slopeLimit_; }
  void SetSlopeLimit(float degrees);
  float StepOffset() const { return stepOffset_; }
  void SetStepOffset(float offset);
  float SkinWidth() const { return skinWidth_; }
  void SetSkinWidth(float width);
  bool IsEnabled() const;
  void SetEnabled(bool enabled);

 private:
  friend class PhysicsWorld;
  CharacterBody(PhysicsWorld& world, CharacterHandle handle, PhysicsCollider& collider, const CharacterDesc& desc);

  struct Sweep {
    bool hit = false;
    float distance = 0;
    Vec3 normal;
    Vec3 point;
    const PhysicsCollider* collider = nullptr;
  };
  struct Slide {
    bool blocked = false;
    bool blockedByWall = false;
    bool landed = false;  // touched walkable ground
  };
  void EnsureSweepShape();
  Sweep Cast(Vec3 from, Vec3 delta) const;
  void Depenetrate(Vec3& centre);
  Slide SlideMove(Vec3& centre, Vec3 delta, bool wallsOnly);
  bool StepUp(Vec3& centre, Vec3 start, Vec3 horizontal, float down);
  void DownPass(Vec3& centre, float down, float snap);
  bool GroundBelow(Vec3 centre, float reach, Vec3* normal) const;
  void Record(const Sweep& s);
  bool Walkable(Vec3 normal) const;

  PhysicsWorld& world_;
  CharacterHandle handle_;
  PhysicsCollider& collider_;
  float slopeLimit_;
  float stepOffset_;
  float skinWidth_;
  bool grounded_ = false;
  Vec3 groundNormal_;
  Vec3 velocity_;
  float fallSpeed_ = 0;
  CollisionFlags flags_;
  std::vector<CharacterHit> hits_;
  Vec3 moveDirection_;
  float moveLength_ = 0;

  // The swept capsule is the collider's, grown by the skin width.
  std::unique_ptr<btCapsuleShape> sweepShape_;
  std::unique_ptr<btSphereShape> footShape_;  // its bottom sphere, for casts straight down
  std::unique_ptr<btCollisionObject> probe_;
  float builtRadius_ = -1, builtHeight_ = -1, builtSkin_ = -1;
};

}  // namespace engine
