// The stalker's sight: distance, the angle band of its field of view, walls and hiding.
#include <cmath>

#include "tests/enemies/stalker_fixture.h"

namespace murk::testing {
namespace {

using engine::Vec3;

class StalkerSightTest : public MonsterFixture {
 protected:
  // A stalker at (6, 0, 6) looking along +z that does not walk, with its sight set by the case.
  void Place(Vec3 playerAt, const Json& fields, Vec3 stalkerAt = {6, 0, 6}) {
    // No walking and a tiny kill distance keep the stalker where it was put, so the angles and
    // distances worked out for a case still hold after a frame.
    Json f = {{"walkSpeed", 0}, {"killDistance", 0.1}};
    if (fields.is_object()) f.update(fields);
    LoadHall(playerAt, Json::array({StalkerAt(stalkerAt, 0, f)}));
    ASSERT_NE(stalker, nullptr);
  }
  // The angle is taken from the head and the distance from the stalker's own position. The edge
  // test feeds both back as limits, so they have to match the way PlayerFOV and PlayerRaycast
  // measure.
  float AngleToPlayer() const {
    engine::Transform& head = stalker->head.Get()->transform();
    return engine::Angle(head.forward(), player->transform().position() - head.position());
  }
  float DistanceToPlayer() const {
    return engine::Distance(stalker->transform().position(), player->transform().position());
  }
};

struct SightCase {
  const char* what;
  Vec3 playerAt;
  float seeDistance;
  engine::Vec2 fov;
  bool inView, rayHits;
};

TEST_F(StalkerSightTest, DistanceAndAngleBandDecide) {
  // Seen from (6, 0, 6), the player at (12, 0, 7) is about 80 degrees off, outside 0 to 30, while
  // (11, 0, 12) is about 40 degrees off, inside 20 to 65. At (6, 0, 22) he is 16 m away, beyond a
  // sight distance of 12.
  const SightCase cases[] = {
      {"ahead and near", {6, 0, 12}, 18, {0, 65}, true, true},
      {"ahead, beyond the sight distance", {6, 0, 22}, 12, {0, 65}, true, false},
      {"behind it", {6, 0, 2}, 18, {0, 65}, false, true},
      {"to the side, outside a narrow band", {12, 0, 7}, 18, {0, 30}, false, true},
      {"dead ahead, inside the blind middle of the band", {6, 0, 16}, 18, {20, 65}, false, true},
      {"off to one side, inside a band that starts at 20", {11, 0, 12}, 18, {20, 65}, true, true},
  };
  for (const SightCase& c : cases) {
    Place(c.playerAt, {{"seeDistance", c.seeDistance}, {"enemyFOV", {c.fov.x, c.fov.y}}});
    // The two checks are asked separately before the frame runs, so a failure tells whether the
    // angle or the ray was wrong; seePlayer then needs both.
    EXPECT_EQ(stalker->PlayerFOV(), c.inView) << c.what << " (angle " << AngleToPlayer() << ")";
    EXPECT_EQ(stalker->PlayerRaycast(), c.rayHits) << c.what;
    Frames(1);
    EXPECT_EQ(stalker->seePlayer, c.inView && c.rayHits) << c.what;
  }
}

TEST_F(StalkerSightTest, EdgesOfTheBandAndTheDistanceCount) {
  Place({10, 0, 14}, Json::object());
  // Measuring the placed scene gives limits that equal the real values, so these checks show that
  // both ends of the band and the sight distance are inclusive.
  const float angle = AngleToPlayer(), distance = DistanceToPlayer();
  stalker->enemyFOV = {0, angle};
  EXPECT_TRUE(stalker->PlayerFOV()) << "at the upper edge";
  stalker->enemyFOV = {angle, 90};
  EXPECT_TRUE(stalker->PlayerFOV()) << "at the lower edge";
  stalker->enemyFOV = {angle + 0.5f, 90};
  EXPECT_FALSE(stalker->PlayerFOV()) << "just inside the blind middle";
  stalker->seeDistance = distance;
  EXPECT_TRUE(stalker->PlayerRaycast()) << "exactly at the sight distance";
  stalker->seeDistance = distance - 0.05f;
  EXPECT_FALSE(stalker->PlayerRaycast());
}

TEST_F(StalkerSightTest, AWallOrAHidingPlaceHidesThePlayer) {
  // The stalker looks past the wall block at (14..18, 10..14) to the player behind it.
  Place({16, 0, 20}, {{"enemyFOV", {0, 90}}, {"seeDistance", 40}}, {16, 0, 4});
  // The angle check knows nothing of walls; only the ray is stopped by the block, so the stalker
  // faces the player without seeing him.
  EXPECT_TRUE(stalker->PlayerFOV());
  EXPECT_FALSE(stalker->PlayerRaycast()) << "the wall is in the way";
  EXPECT_FALSE(stalker->seePlayer);

  // Nothing stands between the two here, and the assertion that he is seen first proves that
  // hiding is what changes the result.
  Place({6, 0, 12}, Json::object());
  ASSERT_TRUE(stalker->seePlayer);
  HidePlayer();
  // Hiding takes the collider and the tag but does not move him, so the angle still fits and only
  // the ray fails.
  EXPECT_TRUE(stalker->PlayerFOV());
  EXPECT_FALSE(stalker->PlayerRaycast()) << "a hidden player cannot be hit by the sight ray";
}

}  // namespace
}  // namespace murk::testing
