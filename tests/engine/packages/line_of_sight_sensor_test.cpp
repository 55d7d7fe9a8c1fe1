/*
 * Checks which objects a sensor reports as seen, given range, view angle, tag, layer, collider
 * state and walls in between. The fixture sets up one watcher; Target and Wall place objects
 * around it, and Frame steps the World so the sensor refreshes before its results are read. A
 * table covers the conditions case by case, while the later tests change the scene after a first
 * look: a target hides, is destroyed, or comes into view when the watcher turns.
 */
#include <gtest/gtest.h>

#include "engine/packages/line_of_sight_sensor.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

using namespace engine;

namespace {

constexpr int kPlayerLayer = 8;

// A watcher at the origin looking along +z with its own body collider, and a target capsule.
class SensorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    GameObject* eye = GameObject::Create("Watcher");
    eye->AddComponent<CapsuleCollider>();  // its own body must not hide what it looks at
    sensor = eye->AddComponent<LineOfSightSensor>();
    sensor->range = 10;
    sensor->fieldOfView = 90;
    sensor->detectsTags = {"Player"};
    // Both masks hold one bit per layer: targets are looked for on layer 8, and layer 0 blocks the
    // view.
    sensor->detectsOnLayers.value = 1u << kPlayerLayer;
    sensor->blocksLineOfSight.value = 1u << 0;
  }
  GameObject* Target(Vec3 at, const char* name = "Target", const char* tag = "Player", int layer = kPlayerLayer) {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    go->layer = layer;
    go->transform().SetPosition(at);
    auto* cc = go->AddComponent<CharacterController>();
    cc->height = 2;
    cc->radius = 0.4f;
    return go;
  }
  // The wall keeps the layer it is created with, so the wall cases count on new objects starting
  // on layer 0, the one layer in blocksLineOfSight.
  void Wall(Vec3 centre, Vec3 size) {
    GameObject* go = GameObject::Create("Wall");
    go->transform().SetPosition(centre);
    go->AddComponent<BoxCollider>()->size = size;
  }
  void Frame() { World::Get().Frame(0.02f); }
  LineOfSightSensor* sensor = nullptr;
};

struct SightCase {
  const char* name;
  Vec3 at;
  const char* tag;
  int layer;
  bool wallBetween;
  bool wallBeside;
  bool colliderOff;
  bool seen;
};

class SensorCases : public SensorTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SensorCases, SeesOnlyWhatItShould) {
  const SightCase& c = GetParam();
  GameObject* t = Target(c.at, "Target", c.tag, c.layer);
  // Halfway to the target: for (0, 0, 6) the wall stands at z = 3 and reaches 2 to each side of
  // the line.
  if (c.wallBetween) Wall(c.at * 0.5f, {4, 3, 0.2f});
  // Spans x 2.9 to 3.1, clear of a line of sight along x = 0.
  if (c.wallBeside) Wall({3, 0, c.at.z * 0.5f}, {0.2f, 3, 4});
  if (c.colliderOff) t->GetComponent<CharacterController>()->SetEnabled(false);
  Frame();
  EXPECT_EQ(sensor->IsDetected(t), c.seen);
  EXPECT_EQ(sensor->detectedCount, c.seen ? 1 : 0);
}

// The view reaches 45 degrees to each side: (3, 0, 4) lies at about 37 and is seen, (6, 0, 2) at
// about 72 and is not. Range counts to the capsule's surface, not its centre: 10.3 - 0.4 = 9.9 is
// within 10, while 11 - 0.4 = 10.6 is not.
INSTANTIATE_TEST_SUITE_P(
    Sight, SensorCases,
    ::testing::Values(
        SightCase{"InFrontInRange", {0, 0, 6}, "Player", kPlayerLayer, false, false, false, true},
        SightCase{"JustInsideRangeByItsCapsule", {0, 0, 10.3f}, "Player", kPlayerLayer, false, false, false, true},
        SightCase{"BeyondRange", {0, 0, 11}, "Player", kPlayerLayer, false, false, false, false},
        SightCase{"InsideHalfAngle", {3, 0, 4}, "Player", kPlayerLayer, false, false, false, true},
        SightCase{"OutsideFieldOfView", {6, 0, 2}, "Player", kPlayerLayer, false, false, false, false},
        SightCase{"Behind", {0, 0, -4}, "Player", kPlayerLayer, false, false, false, false},
        SightCase{"BehindAWall", {0, 0, 6}, "Player", kPlayerLayer, true, false, false, false},
        SightCase{"WallBesideTheLine", {0, 0, 6}, "Player", kPlayerLayer, false, true, false, true},
        SightCase{"WrongTagHiding", {0, 0, 6}, "Untagged", kPlayerLayer, false, false, false, false},
        SightCase{"WrongLayerHiding", {0, 0, 6}, "Player", 0, false, false, false, false},
        SightCase{"ColliderSwitchedOff", {0, 0, 6}, "Player", kPlayerLayer, false, false, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

// A player who hides between two frames drops out of the next refresh, and comes back when he leaves.
TEST_F(SensorTest, RefreshedEveryFrameAsThePlayerHidesAndLeaves) {
  GameObject* p = Target({0, 0, 5});
  Frame();
  ASSERT_TRUE(sensor->IsDetected(p));
  p->tag = "Untagged";
  p->layer = 0;
  p->GetComponent<CharacterController>()->SetEnabled(false);
  Frame();
  EXPECT_TRUE(sensor->GetDetected().empty());
  p->tag = "Player";
  p->layer = kPlayerLayer;
  p->GetComponent<CharacterController>()->SetEnabled(true);
  Frame();
  EXPECT_TRUE(sensor->IsDetected(p));
}

// The far target is created first, so creation order cannot pass for distance order.
TEST_F(SensorTest, ListsNearestFirstAndForgetsDestroyedObjects) {
  GameObject* far = Target({1, 0, 8}, "Far");
  GameObject* near = Target({-1, 0, 3}, "Near");
  Frame();
  auto seen = sensor->GetDetected();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], near);
  EXPECT_EQ(seen[1], far);
  // No frame runs between the destruction and the next query, so GetDetected must drop the dead
  // object without waiting for a refresh.
  World::Get().DestroyImmediate(near);
  EXPECT_EQ(sensor->GetDetected(), std::vector<GameObject*>{far});
}

TEST_F(SensorTest, TurningTheWatcherChangesWhatItSees) {
  // This is 90 degrees off +z but well within range, so it is the angle that keeps it unseen.
  GameObject* p = Target({6, 0, 0});
  Frame();
  EXPECT_FALSE(sensor->IsDetected(p));
  sensor->transform().SetRotation(Quat::Euler(0, 90, 0));  // now facing +x
  Frame();
  EXPECT_TRUE(sensor->IsDetected(p));
}

}  // namespace
