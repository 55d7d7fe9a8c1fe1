#pragma once
// Colliders as components: the shape of an object for the physics world, solid or a trigger volume.
// The object's transform places it; its layer and enabled state follow the object's.
#include <memory>

#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {

class Rigidbody;
struct PhysicMaterialTag {};
using PhysicMaterialRef = AssetName<PhysicMaterialTag>;  // by name; ground detection compares it

class Collider : public Component {
  MURK_COMPONENT(Collider, Component)
 public:
  MURK_FIELD(bool, isTrigger) = false;
  MURK_FIELD(Vec3, center);
  MURK_FIELD(PhysicMaterialRef, material);

  ColliderHandle Handle() const { return handle_; }
  PhysicsCollider* Body() const;
  Rigidbody* attachedRigidbody() const;
  Bounds bounds() const;
  // The point of the collider nearest to p (p itself inside a solid shape).
  Vec3 ClosestPoint(Vec3 p) const;
  const std::string& MaterialName() const { return material.name; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The physics system keeps the world's collider in step with the component each step.
  virtual void Sync();
  // A dynamic body moved in the step: its object follows.
  void AcceptPoseFromWorld();
  static Collider* FromHandle(ColliderHandle h);

 protected:
  virtual ColliderDesc Describe() const = 0;
  virtual void Create();
  virtual void Remove();
  ColliderDesc Placed(ColliderDesc d) const;
  ColliderHandle handle_;
  uint64_t syncedVersion_ = ~0ull;
  ColliderDesc synced_;
};

class BoxCollider : public Collider {
  MURK_COMPONENT(BoxCollider, Collider)
 public:
  MURK_FIELD(Vec3, size) = Vec3{1, 1, 1};
 protected:
  ColliderDesc Describe() const override { return Placed(ColliderDesc::Box(center, size)); }
};

class SphereCollider : public Collider {
  MURK_COMPONENT(SphereCollider, Collider)
 public:
  MURK_FIELD(float, radius) = 0.5f;
 protected:
  ColliderDesc Describe() const override { return Placed(ColliderDesc::Sphere(center, radius)); }
};

class CapsuleCollider : public Collider {
  MURK_COMPONENT(CapsuleCollider, Collider)
 public:
  MURK_FIELD(float, radius) = 0.5f;
  MURK_FIELD(float, height) = 2.0f;
  MURK_FIELD(int, direction) = 1;  // 0 x, 1 y, 2 z
 protected:
  ColliderDesc Describe() const override { return Placed(ColliderDesc::Capsule(center, radius, height, direction)); }
};

// Triangles: the level geometry of scene files (made by the physics system at scene load).
class MeshCollider : public Collider {
  MURK_COMPONENT(MeshCollider, Collider)
 public:
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
 protected:
  ColliderDesc Describe() const override { return Placed(ColliderDesc::Mesh(mesh_)); }
  void Create() override;
 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
