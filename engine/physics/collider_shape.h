#pragma once
// What a collider is made of, and the Bullet shape built from it at a given scale.
#include <memory>

#include "engine/base/math.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/triangle_mesh.h"

class btCollisionShape;

namespace engine {

struct ColliderDesc {
  ShapeType shape = ShapeType::Box;
  Vec3 center;             // box, sphere, capsule: offset in the collider's frame, scaled with it
  Vec3 size{1, 1, 1};      // box
  float radius = 0.5f;     // sphere, capsule
  float height = 2.f;      // capsule, end to end; below 2 * radius it is a sphere
  int direction = 1;       // capsule axis: 0 x, 1 y, 2 z
  std::shared_ptr<const TriangleMesh> mesh;

  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};     // magnitudes are used; spheres take the largest, capsules the largest across

  bool isTrigger = false;
  bool enabled = true;
  int layer = 0;
  std::string material;    // physics material name, compared by the player's ground detection
  void* user = nullptr;
  int userId = 0;

  static ColliderDesc Box(Vec3 center, Vec3 size);
  static ColliderDesc Sphere(Vec3 center, float radius);
  static ColliderDesc Capsule(Vec3 center, float radius, float height, int direction = 1);
  static ColliderDesc Mesh(std::shared_ptr<const TriangleMesh> mesh);
  ColliderDesc& At(Vec3 p, Quat r = Quat::Identity()) { position = p; rotation = r; return *this; }
  ColliderDesc& Trigger(bool on = true) { isTrigger = on; return *this; }
  ColliderDesc& OnLayer(int l) { layer = l; return *this; }
  ColliderDesc& WithMaterial(std::string m) { material = std::move(m); return *this; }
};

// False, with the reason logged, when the description cannot make a collider.
bool ValidateColliderDesc(ColliderDesc& desc);

struct BuiltShape {
  std::unique_ptr<btCollisionShape> owned;  // empty when a shared mesh shape is used as it is
  btCollisionShape* shape = nullptr;
  Vec3 offset;  // the centre, scaled, in the collider's rotated frame
};
BuiltShape BuildShape(const ColliderDesc& desc);

}  // namespace engine
