#pragma once
// Small worlds built in code for the physics tests.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"

namespace engine::testing {

inline constexpr float kStep = 0.02f;

// A closed box of triangles, 2 units wide, for colliders that must go the triangle-mesh way.
inline std::shared_ptr<const TriangleMesh> CubeMesh() {
  std::vector<Vec3> v;
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f});
  std::vector<uint32_t> idx = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                               2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  return TriangleMesh::Create(v, idx);
}

class PhysicsTest : public ::testing::Test {
 protected:
  // With boxesAsMeshes, Box() builds the same solid as a scaled triangle mesh.
  ColliderHandle Box(Vec3 centre, Vec3 size, int layer = 0, Quat rotation = Quat::Identity()) {
    if (!boxesAsMeshes) return world.CreateCollider(ColliderDesc::Box({}, size).At(centre, rotation).OnLayer(layer));
    ColliderDesc d = ColliderDesc::Mesh(CubeMesh()).At(centre, rotation).OnLayer(layer);
    d.scale = size * 0.5f;
    return world.CreateCollider(d);
  }
  // A floor whose top is at `top`.
  ColliderHandle Floor(float top = 0, int layer = 0) { return Box({0, top - 0.5f, 0}, {60, 1, 60}, layer); }
  ColliderHandle Trigger(Vec3 centre, Vec3 size) {
    return world.CreateCollider(ColliderDesc::Box({}, size).At(centre).Trigger());
  }
  RigidBody* DynamicSphere(Vec3 centre, float radius = 0.5f, int layer = 0) {
    ColliderHandle h = world.CreateCollider(ColliderDesc::Sphere({}, radius).At(centre).OnLayer(layer));
    return world.AttachRigidBody(h);
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) world.Step(kStep);
  }
  PhysicsCollider& Get(ColliderHandle h) { return *world.Get(h); }

  PhysicsWorld world;
  bool boxesAsMeshes = false;
};

}  // namespace engine::testing
