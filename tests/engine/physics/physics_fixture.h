#pragma once
// Small worlds built in code for the physics tests.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"

namespace engine::testing {

inline constexpr float kStep = 0.02f;

class PhysicsTest : public ::testing::Test {
 protected:
  ColliderHandle Box(Vec3 centre, Vec3 size, int layer = 0, Quat rotation = Quat::Identity()) {
    return world.CreateCollider(ColliderDesc::Box({}, size).At(centre, rotation).OnLayer(layer));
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
  Collider& Get(ColliderHandle h) { return *world.Get(h); }

  PhysicsWorld world;
};

}  // namespace engine::testing
