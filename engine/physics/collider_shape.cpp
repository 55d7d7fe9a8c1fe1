/*
 * Turns a plain collider description into a Bullet shape. The named constructors fill in the
 * fields of one shape, ValidateColliderDesc repairs the values in place or refuses them, and
 * BuildShape bakes the scale into the dimensions. BuildShape does not check for a missing mesh or
 * a bad direction itself, so validation has to come first.
 */
#include "engine/physics/collider_shape.h"

#include <btBulletCollisionCommon.h>

#include "engine/base/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/layer_matrix.h"

namespace engine {

namespace {
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;

Vec3 Abs(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
float Component(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
}  // namespace

namespace {
ColliderDesc Shaped(ShapeType shape, Vec3 center) {
  ColliderDesc d;
  d.shape = shape;
  d.center = center;
  return d;
}
}  // namespace

ColliderDesc ColliderDesc::Box(Vec3 center, Vec3 size) {
  ColliderDesc d = Shaped(ShapeType::Box, center);
  d.size = size;
  return d;
}

ColliderDesc ColliderDesc::Sphere(Vec3 center, float radius) {
  ColliderDesc d = Shaped(ShapeType::Sphere, center);
  d.radius = radius;
  return d;
}

ColliderDesc ColliderDesc::Capsule(Vec3 center, float radius, float height, int direction) {
  ColliderDesc d = Shaped(ShapeType::Capsule, center);
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  return d;
}

ColliderDesc ColliderDesc::Mesh(std::shared_ptr<const TriangleMesh> mesh) {
  ColliderDesc d = Shaped(ShapeType::Mesh, {});
  d.mesh = std::move(mesh);
  return d;
}

bool ValidateColliderDesc(ColliderDesc& d) {
  if (d.shape == ShapeType::Mesh && !d.mesh) {
    Log::Error("PhysicsCollider: a mesh collider needs a mesh");
    return false;
  }
  // Every number is checked whatever the shape, so a NaN radius refuses a box too.
  if (!IsFinite(d.center) || !IsFinite(d.size) || !IsFinite(d.radius) || !IsFinite(d.height) ||
      !IsFinite(d.position) || !IsFinite(d.rotation) || !IsFinite(d.scale)) {
    Log::Error("PhysicsCollider: shape or pose values are not finite numbers");
    return false;
  }
  if (!LayerMatrix::IsValidLayer(d.layer)) {
    Log::Warning("PhysicsCollider: layer {} is outside 0..31, using 0", d.layer);
    d.layer = 0;
  }
  if (d.direction < 0 || d.direction > 2) {
    Log::Warning("PhysicsCollider: capsule direction {} is not 0, 1 or 2, using 1", d.direction);
    d.direction = 1;
  }
  d.rotation = d.rotation.Normalized();
  return true;
}

BuiltShape BuildShape(const ColliderDesc& d) {
  BuiltShape out;
  // A mirrored scale of -2 builds the same shape as 2, and a zero scale becomes kMinExtent instead
  // of flattening the shape.
  Vec3 s = Abs(d.scale);
  s = {std::max(s.x, kMinExtent), std::max(s.y, kMinExtent), std::max(s.z, kMinExtent)};
  out.offset = Scale(d.center, s);
  switch (d.shape) {
    case ShapeType::Box: {
      Vec3 half = Scale(Abs(d.size), s) * 0.5f;
      half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), std::max(half.z, kMinExtent)};
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // Bullet keeps the margin inside the box; a thin box needs a thinner one.
      box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
      out.owned = std::move(box);
      break;
    }
    case ShapeType::Sphere: {
      // A sphere cannot stretch: radius 0.5 at scale (1, 2, 3) becomes 1.5.
      float r = std::max(std::abs(d.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
      out.owned = std::make_unique<btSphereShape>(r);
      break;
    }
    case ShapeType::Capsule: {
      int a = d.direction;
      // The two axes across the capsule's own, wrapping round: for direction 1 they are z and x.
      float across = std::max(Component(s, (a + 1) % 3), Component(s, (a + 2) % 3));
      float r = std::max(std::abs(d.radius) * across, kMinExtent);
      // Bullet's capsule height leaves out the caps, so both radii come off. Radius 0.5 and height
      // 2 at unit scale leave a cylinder of 1; along y at scale (3, 1, 1) the radius is 1.5, 2 - 3
      // clamps to 0 and a sphere remains.
      float cylinder = std::max(std::abs(d.height) * Component(s, a) - 2.f * r, 0.f);
      if (a == 0) out.owned = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (a == 1) out.owned = std::make_unique<btCapsuleShape>(r, cylinder);
      else out.owned = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      break;
    }
    case ShapeType::Mesh: {
      out.offset = {};
      // At exactly unit scale the mesh's own shape is shared and owned stays empty. The scaled
      // shape below wraps that same shape, so the mesh must outlive the result either way.
      if (s == Vec3::One()) {
        out.shape = d.mesh->BulletShape();
        return out;
      }
      out.owned = std::make_unique<btScaledBvhTriangleMeshShape>(d.mesh->BulletShape(), ToBt(s));
      break;
    }
  }
  out.shape = out.owned.get();
  return out;
}

}  // namespace engine
