#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/reflection_codecs.h"
#include "tests/engine/scene/content_fixture.h"

using namespace engine;

namespace {

// Counts what a component hears from the physics.
class PhysicsEar : public Component {
  MURK_COMPONENT(PhysicsEar, Component)
 public:
  int enters = 0, stays = 0, exits = 0, collisions = 0;
  std::string lastGround;
  void OnTriggerEnter(Collider*) override { ++enters; }
  void OnTriggerStay(Collider*) override { ++stays; }
  void OnTriggerExit(Collider*) override { ++exits; }
  void OnCollisionEnter(const Collision&) override { ++collisions; }
  void OnControllerColliderHit(const ControllerColliderHit& hit) override {
    if (hit.normal.y > 0.7f) lastGround = hit.material;
  }
};

// A room of 2 m cells: carpet on the left, tiles on the right, a trigger volume in the middle.
const char* kRoom = R"({"scene":"Room",
  "geometry":{"cell":2,"height":3,"legend":{"t":{"kind":"floor","floor":"tile"}},
    "map":["##########",
           "#....tttt#",
           "#....tttt#",
           "##########"]},
  "objects":[
    {"name":"Player","position":[3,1.1,3],"components":[{"type":"CharacterController","height":1.8,"radius":0.4},
                                                         {"type":"PhysicsEar"}]},
    {"name":"Volume","position":[10,1,3],"components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},
                                                        {"type":"PhysicsEar"}]},
    {"name":"Crate","position":[4,2.5,5],"components":[{"type":"BoxCollider","size":[0.5,0.5,0.5]},
                                                       {"type":"Rigidbody","mass":2},{"type":"PhysicsEar"}]}]})";

class PhysicsComponentsTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    Write("scenes/Room.json", kRoom);
    ASSERT_TRUE(SceneManager::LoadScene("Room"));
    player = GameObject::Find("Player")->GetComponent<CharacterController>();
    volume = GameObject::Find("Volume")->GetComponent<PhysicsEar>();
  }
  // Walks the player at a speed for a time, a move a frame, as a player controller would.
  void Walk(Vec3 speed, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
      World::Get().Frame(0.02f);
      player->SimpleMove(speed);
    }
  }
  CharacterController* player = nullptr;
  PhysicsEar* volume = nullptr;
};

TEST_F(PhysicsComponentsTest, PlayerStandsOnTheLevelAndHearsTheGroundMaterial) {
  Walk({0, 0, 0}, 0.5f);
  EXPECT_TRUE(player->isGrounded);
  EXPECT_NEAR(player->transform().position().y, 0.9f, 0.1f) << "the capsule rests on the floor";
  auto* ear = player->GetComponent<PhysicsEar>();
  EXPECT_EQ(ear->lastGround, "carpet");
  Walk({3, 0, 0}, 3.0f);  // onto the tiles, from x 10 on
  EXPECT_EQ(ear->lastGround, "tile");
}

TEST_F(PhysicsComponentsTest, WallStopsThePlayer) {
  Walk({-3, 0, 0}, 2.0f);
  // The wall's face is at x = 2; the capsule keeps its radius from it.
  EXPECT_GT(player->transform().position().x, 2.0f + 0.35f);
  EXPECT_LT(player->transform().position().x, 2.0f + 0.5f);
}

TEST_F(PhysicsComponentsTest, TriggerEnterStayExitOnceEach) {
  Walk({4, 0, 0}, 2.0f);  // into the volume at x 9..11
  EXPECT_EQ(volume->enters, 1);
  EXPECT_GT(volume->stays, 5);
  EXPECT_EQ(volume->exits, 0);
  Walk({-4, 0, 0}, 2.0f);
  EXPECT_EQ(volume->enters, 1);
  EXPECT_EQ(volume->exits, 1);
}

TEST_F(PhysicsComponentsTest, DeactivatingInsideAVolumeLeavesNothingInside) {
  Walk({4, 0, 0}, 2.0f);
  ASSERT_EQ(volume->enters, 1);
  player->gameObject()->SetActive(false);
  EXPECT_EQ(volume->exits, 1) << "the volume hears the exit at once";
  for (int i = 0; i < 10; ++i) World::Get().Frame(0.02f);
  EXPECT_EQ(volume->exits, 1) << "and only once";
  int staysBefore = volume->stays;
  player->gameObject()->SetActive(true);
  Walk({0, 0, 0}, 0.2f);
  EXPECT_EQ(volume->enters, 2) << "coming back inside is a fresh entry";
  EXPECT_GT(volume->stays, staysBefore);
  Destroy(player->gameObject());
  for (int i = 0; i < 3; ++i) World::Get().Frame(0.02f);
  EXPECT_EQ(volume->exits, 2);
}

TEST_F(PhysicsComponentsTest, CrateFallsLandsAndIsFoundByRays) {
  GameObject* crate = GameObject::Find("Crate");
  for (int i = 0; i < 100; ++i) World::Get().Frame(0.02f);
  EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.08f);
  EXPECT_GE(crate->GetComponent<PhysicsEar>()->collisions, 1);
  RaycastHit hit;
  Vec3 above = crate->transform().position() + Vec3{0, 2, 0};
  ASSERT_TRUE(Physics::Raycast(above, Vec3::Down(), &hit));
  EXPECT_EQ(hit.gameObject(), crate);
  EXPECT_NEAR(hit.point.y, crate->transform().position().y + 0.25f, 0.06f);
  ASSERT_TRUE(Physics::Raycast({6, 2, 3}, Vec3::Down(), &hit));
  ASSERT_NE(hit.collider, nullptr);
  EXPECT_EQ(hit.collider->MaterialName(), "carpet");
  // Triggers can be left out of a query.
  EXPECT_TRUE(Physics::Raycast({10, 2.9f, 3}, Vec3::Down(), &hit, 2.5f, kAllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.gameObject(), volume->gameObject());
  EXPECT_FALSE(Physics::Raycast({10, 2.9f, 3}, Vec3::Down(), &hit, 1.5f, kAllLayers, QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsComponentsTest, MovingAnObjectMovesItsCollider) {
  volume->transform().SetPosition({4, 1, 3});
  Walk({0, 0, 0}, 0.1f);
  EXPECT_EQ(volume->enters, 1) << "the volume moved onto the player";
  EXPECT_EQ(Physics::OverlapSphere({10, 1, 3}, 0.5f).size(), 0u);
}

}  // namespace

MURK_REGISTER(PhysicsEar)

namespace engine {
namespace {

// A ray that starts on the floor (both ends standing on it) and rises towards the far wall must stop
// at that wall's face, not pass through it.
TEST_F(PhysicsComponentsTest, ARayFromTheFloorStopsAtTheWallItMeets) {
  const Vec3 from{3, 0, 3}, to{3, 1.05f, 8};  // the wall's face is at z = 6
  std::vector<RaycastHit> hits = Physics::RaycastAll(from, (to - from).Normalized(), 100);
  float first = 1e9f;  // the floor it starts on is touched at 0 and does not count
  for (const RaycastHit& h : hits)
    if (h.distance > 1e-3f) first = std::min(first, h.distance);
  EXPECT_NEAR(first, Distance(from, to) * 3.0f / 5.0f, 0.01f) << "the first hit should be the wall at z = 6";
}

}  // namespace
}  // namespace engine
