#pragma once
// One collider of the physics world: a shape with a pose, a layer and a trigger flag.
// Made and owned by PhysicsWorld; reach it through its handle.
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/physics_types.h"

class btCollisionShape;
class btRigidBody;
class btCollisionObject;
class btTransform;

namespace engine {

class PhysicsWorld;
class RigidBody;

struct Bounds {
  Vec3 min;
  Vec3 max;
};

class PhysicsCollider {
 public:
  ~PhysicsCollider();
  PhysicsCollider(const PhysicsCollider&) = delete;
  PhysicsCollider& operator=(const PhysicsCollider&) = delete;

  ColliderHandle Handle() const { return handle_; }
  ShapeType Shape() const { return desc_.shape; }

  // The pose applies at once, for queries too. A kinematic body carries what it pushes on the next step;
  // a dynamic body is teleported and keeps its velocity. Character bodies stay upright.
  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 Scale() const { return desc_.scale; }
  void SetPose(Vec3 position, Quat rotation);
  void SetPosition(Vec3 position) { SetPose(position, Rotation()); }
  void SetRotation(Quat rotation) { SetPose(Position(), rotation); }
  void SetScale(Vec3 scale);

  Vec3 Center() const { return desc_.center; }
  Vec3 Size() const { return desc_.size; }
  float Radius() const { return desc_.radius; }
  float Height() const { return desc_.height; }
  int Direction() const { return desc_.direction; }
  const TriangleMesh* Mesh() const { return desc_.mesh.get(); }
  void SetCenter(Vec3 center);
  void SetSize(Vec3 size);
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(int axis);

  bool IsTrigger() const { return desc_.isTrigger; }
  // Switching ends the trigger pairs it was in (Exit on the next step).
  void SetTrigger(bool trigger);
  bool IsEnabled() const { return desc_.enabled; }
  // A disabled collider neither collides nor is found by queries; its trigger pairs end on the next step.
  void SetEnabled(bool enabled);
  int Layer() const { return desc_.layer; }
  void SetLayer(int layer);
  const std::string& Material() const { return desc_.material; }
  void SetMaterial(std::string material) { desc_.material = std::move(material); }

  // Trigger events need a body on one side: a rigid body, a character body, or this mark, which a
  // wrapper sets on colliders that move with a body of theirs.
  bool HasBody() const { return body_ != nullptr || character_ || bodyMark_; }
  void SetBodyMark(bool mark);
  RigidBody* Body() { return body_.get(); }
  const RigidBody* Body() const { return body_.get(); }
  bool IsDynamic() const;  // a rigid body that is not kinematic
  bool IsCharacter() const { return character_; }

  Bounds WorldBounds() const;
  const btCollisionObject* BulletObject() const;

  void* user = nullptr;
  int userId = 0;

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  friend class CharacterBody;
  friend Vec3 ClosestPointOn(const PhysicsCollider& collider, Vec3 p);
  PhysicsCollider(PhysicsWorld& world, ColliderHandle handle, ColliderDesc desc);

  btTransform ObjectTransform() const;
  void RebuildShape();
  template <typename T>
  void ChangeShape(T& field, T value, const char* what);
  void ApplyBulletState();  // flags, mass and gravity; only while out of the Bullet world
  // Bullet caches pair decisions and masses, so such changes take the collider out and back in.
  template <typename Change>
  void Reinsert(Change&& change) {
    Leave();
    change();
    Rejoin();
  }
  void Leave();
  void Rejoin();

  PhysicsWorld& world_;
  ColliderHandle handle_;
  ColliderDesc desc_;  // pose fields hold the last pose set; dynamic bodies read theirs from Bullet
  BuiltShape shape_;
  std::unique_ptr<btRigidBody> object_;
  std::unique_ptr<RigidBody> body_;
  bool character_ = false;
  bool bodyMark_ = false;
  bool inBullet_ = false;
  Vec3 stepStartVelocity_;
};

}  // namespace engine
