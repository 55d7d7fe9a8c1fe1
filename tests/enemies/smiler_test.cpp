// The faces in the dark: the Smiler's retreat only while it is seen and lit, its kill; the jumping
// face's timer that only unbroken unseen time fills, where it lands, and what it does with no
// walkable floor in reach; the Duller's chase and kill; the red zone's enter and leave.
#include "atmosphere/lens_test.h"
#include "enemies/duller.h"
#include "enemies/smiler.h"
#include "engine/render/post_process_effects.h"
#include "tests/enemies/stalker_fixture.h"

namespace murk::testing {
namespace {

using engine::Vec3;

// Objects are built as JSON and handed to LoadHallWithCamera as its extra list. That call resets
// the world, so component pointers must be fetched after it and never kept across two loads.
class SmilerTest : public MonsterFixture {
 protected:
  void LoadHallWithCamera(Vec3 playerAt, const Json& extra) {
    LoadHall(playerAt, extra);
    Object("Camera")->tag = "MainCamera";
    // One frame runs with the camera tagged before a test reads any state.
    Frames(1);
  }
  // Looks along yaw degrees (0 is +z), without the mouse.
  void Face(float yaw) { player->transform().SetRotation(engine::Quat::Euler(0, yaw, 0)); }

  // The half turn cancels the 180 degrees of the parent in SmilerAt, so the quad's world yaw comes
  // back to 0.
  static Json FaceChild() {
    return {{"name", "Face"}, {"rotation", {0, 180, 0}},
            {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", "Quad"}, {"sharedMaterials", {"smiler_grin"}}}})}};
  }
  // The half turn points its forward along -z, toward a player who stands at a smaller z. The
  // trigger sphere is what a touch is measured against, and the Smiler finds its face and its
  // sound by object path.
  static Json SmilerAt(Vec3 at) {
    return {{"name", "Smiler"}, {"position", {at.x, at.y, at.z}}, {"rotation", {0, 180, 0}},
            {"components", Json::array({{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.5}},
                                        {{"type", "AudioSource"}, {"clip", "growl_1"}, {"playOnAwake", false}},
                                        {{"type", "Smiler"}, {"smiler", "Smiler/Face"}, {"smilerSound", "Smiler"}}})},
            {"children", Json::array({FaceChild()})}};
  }
  static Json Lens() {
    return {{"name", "Lens"}, {"components", Json::array({{{"type", "PostProcessVolume"}},
                                                         {{"type", "LensTest"}, {"volume", "Lens"}, {"SanityAuto", false}}})}};
  }
  // The given fields are merged into the SmilerEnemy component and replace those of the same name.
  // With speed 0 the agent does not walk, so a change of place comes from a jump.
  static Json JumperAt(Vec3 at, const Json& fields = Json::object()) {
    Json c = {{"type", "SmilerEnemy"}};
    c.update(fields);
    return {{"name", "Jumper"}, {"position", {at.x, at.y, at.z}},
            {"components", Json::array({{{"type", "NavMeshAgent"}, {"speed", 0}, {"radius", 0.3}},
                                        {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.4}, {"center", {0, 1.5, 0}}}, c})},
            {"children", Json::array({{{"name", "Face"}, {"position", {0, 1.5, 0}},
                                       {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", "Quad"}}})}}})}};
  }
};

// Seen and lit it sinks and backs off at its speeds and giggles once; unlit or unseen it stays.
TEST_F(SmilerTest, BacksAwayOnlyWhileSeenAndLit) {
  struct Case {
    const char* what;
    bool lit;
    float yaw;
    bool moves;
  };
  // Each case loads the hall anew with the face 8 m ahead on +z, so no state carries over. The
  // second and third cases each take away just one of the two conditions.
  for (const Case c : {Case{"seen and lit", true, 0, true}, Case{"seen, flashlight off", false, 0, false},
                       Case{"lit, behind the player", true, 180, false}}) {
    LoadHallWithCamera({6, 0, 4}, Json::array({SmilerAt({6, 1.5f, 12})}));
    Face(c.yaw);
    player->flashlight = c.lit;
    auto* s = Object("Smiler")->GetComponent<Smiler>();
    Vec3 before = s->transform().position();
    Seconds(0.2f);
    // The sound is checked after 0.2 s, early enough that a short clip has not yet run out, and
    // the distance only after the full 2 s.
    EXPECT_EQ(Object("Smiler")->GetComponent<engine::AudioSource>()->isPlaying(), c.moves) << c.what;
    Seconds(1.8f);
    Vec3 moved = s->transform().position() - before;
    if (c.moves) {
      // Its forward looks back at the player (-z): backing off is +z, sinking is -y.
      EXPECT_NEAR(moved.y, -0.2f, 0.02f) << c.what;
      // Over 0.2 + 1.8 = 2 s, 0.4 m back is 0.2 m/s, and the 0.2 m it sinks is 0.1 m/s.
      EXPECT_NEAR(moved.z, 0.4f, 0.03f) << c.what;
      EXPECT_TRUE(s->smilerIsVisible) << c.what;
    } else {
      EXPECT_LT(moved.Length(), 1e-4f) << c.what;
      EXPECT_FALSE(s->smilerIsVisible) << c.what;
    }
  }
}

TEST_F(SmilerTest, TouchingAFaceIsTheSmilerDeathAndTheFaceIsGone) {
  LoadHallWithCamera({6, 0, 4}, Json::array({SmilerAt({6, 1.2f, 6})}));
  // The player ends up 0.15 m below and 0.2 m short of the face, a distance of 0.25 m, which is
  // inside the trigger's 0.5 m radius. A few frames then let the overlap be noticed.
  player->transform().SetPosition({6, 1.05f, 5.8f});
  Frames(3);
  EXPECT_TRUE(player->lockedByDying);
  EXPECT_TRUE(Active("JumpscareVideo"));
  EXPECT_FALSE(Active("Face"));
  // The lock, the video and the hidden face come within the first frames; health is only read
  // after the scare has had 2.2 s to run.
  Seconds(2.2f);
  EXPECT_EQ(health->_health, 0);
}

// Seen for 4.9 s, unseen for 4.9 s: no jump, since seeing it empties the timer; 5 unseen seconds
// in a row make it jump, to a walkable spot near the player.
TEST_F(SmilerTest, JumpsOnlyAfterUnbrokenUnseenTime) {
  LoadHallWithCamera({6, 0, 4}, Json::array({JumperAt({6, 0, 14}, {{"minDistanceFromPlayer", 6}})}));
  auto* j = Object("Jumper")->GetComponent<SmilerEnemy>();
  ASSERT_EQ(j->jumps, 1) << "it jumps once as it starts";
  // The yaw is measured from +z, so x goes first into atan2: an offset of (3, 0, 3) gives 45
  // degrees. It is worked out on each call because a jump puts the face at a place the test cannot
  // know beforehand.
  auto lookAtIt = [&] {
    Vec3 d = j->transform().position() - player->transform().position();
    Face(std::atan2(d.x, d.z) * 180.f / engine::kPi);
  };
  lookAtIt();
  Frames(1);
  ASSERT_TRUE(j->IsVisibleByPlayerCamera());
  Seconds(4.9f);
  EXPECT_EQ(j->teleportTimer, 0);
  Face(player->transform().eulerAngles().y + 180);
  Frames(1);
  ASSERT_FALSE(j->IsVisibleByPlayerCamera());
  // One frame and 4.8 s unseen stay just under the 5 s needed, so the jump count must still be the
  // one from the start.
  Seconds(4.8f);
  EXPECT_EQ(j->jumps, 1);
  lookAtIt();
  Frames(1);
  EXPECT_EQ(j->teleportTimer, 0) << "seen again: the timer starts over";
  Face(player->transform().eulerAngles().y + 180);
  Frames(1);
  Seconds(4.8f);
  EXPECT_EQ(j->jumps, 1);
  // This brings the unseen stretch to about 5.1 s, past the limit once but far from a second time,
  // so exactly one more jump is expected.
  Seconds(0.3f);
  EXPECT_EQ(j->jumps, 2);
  Vec3 offset = j->transform().position() - player->transform().position();
  // Height is dropped because both the reach and the facing are checked on the level.
  offset.y = 0;
  // With minDistanceFromPlayer at 6 the reach is 2 * 6 = 12 m, and half a metre of slack is
  // allowed on top.
  EXPECT_LE(offset.Length(), 12.f + 0.5f) << "within twice its radius of the player";
  // It turns to the player on the level, never tilting.
  Frames(1);
  Vec3 f = j->transform().forward();
  EXPECT_NEAR(f.y, 0, 1e-4f);
  // The offset runs from the player to the face, so its negative points back at him. A dot product
  // above 0.99 means the face looks at him to within about 8 degrees.
  EXPECT_GT(engine::Dot(f, -offset.Normalized()), 0.99f);
}

TEST_F(SmilerTest, WithNoWalkableFloorInReachItStays) {
  // The player far above the hall: nothing walkable lies within a metre of any drawn point.
  LoadHallWithCamera({6, 0, 4}, Json::array({JumperAt({20, 0, 20}, {{"minDistanceFromPlayer", 1}})}));
  // The controller is switched off before the player is put 60 m up. No frame runs after that, so
  // the jump below is tried with him at exactly that height.
  player->GetComponent<engine::CharacterController>()->SetEnabled(false);
  player->transform().SetPosition({6, 60, 4});
  auto* j = Object("Jumper")->GetComponent<SmilerEnemy>();
  Vec3 before = j->transform().position();
  // The count is read here rather than taken as 0, because the face can already have jumped as it
  // started.
  int jumps = j->jumps;
  // Calling the jump directly avoids waiting for the timer. A failed search must change neither
  // the count nor the position.
  j->TeleportToRandomPosition();
  EXPECT_EQ(j->jumps, jumps);
  EXPECT_LT((j->transform().position() - before).Length(), 1e-4f);
}

TEST_F(SmilerTest, TheDullerWalksAtThePlayerAndKillsOnTouch) {
  Json duller = {{"name", "Duller"}, {"tag", "Enemy"}, {"position", {28, 0, 20}},
                 {"components", Json::array({{{"type", "NavMeshAgent"}, {"speed", 3}, {"acceleration", 30}},
                                             {{"type", "CapsuleCollider"}, {"isTrigger", true}, {"radius", 0.5}, {"height", 2}, {"center", {0, 1, 0}}},
                                             {{"type", "Duller"}, {"duller", "Duller/Body"}}})},
                 {"children", Json::array({{{"name", "Body"}, {"components", Json::array({{{"type", "MeshRenderer"}, {"mesh", "Capsule"}}})}}})}};
  // The zone is no child of the Duller. It names him in enemyGO and is carried along by its own
  // component, which is why its distance from him is checked below.
  Json zone = {{"name", "RedZone"}, {"position", {28, 0, 20}},
               {"components", Json::array({{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 4}},
                                           {{"type", "LightControllerEnemy"}, {"enemyGO", "Duller"}}})}};
  LoadHallWithCamera({4, 0, 4}, Json::array({duller, zone, Lens()}));
  auto* lensTest = engine::FindObjectOfType<LensTest>();
  ASSERT_NE(lensTest, nullptr);
  // The color adjustments are read through this pointer in the wait below, so the test stops here
  // if the lens did not find them.
  ASSERT_NE(lensTest->colorAdjustments, nullptr);
  engine::GameObject* d = Object("Duller");
  float start = (d->transform().position() - player->transform().position()).Length();
  Seconds(2);
  float later = (d->transform().position() - player->transform().position()).Length();
  // Two seconds at 3 m/s make 6 m, but only 4 are asked for: the straight line from (28, 20) to
  // (4, 4) runs through the wall block at (16, 12), so part of the walk goes round it.
  EXPECT_LT(later, start - 4.f) << "it closes in at its speed";
  EXPECT_LT((Object("RedZone")->transform().position() - d->transform().position()).Length(), 0.2f) << "a frame behind at most";
  // When the zone reaches him, the screen floods red.
  float reached = SecondsUntil([&] { return lensTest->colorAdjustments->colorFilter.g < 0.1f; }, 10);
  ASSERT_GE(reached, 0);
  EXPECT_FALSE(player->lockedByDying) << "red before the touch";
  // The zone reaches 4 m and the Duller's own trigger only 0.5 m, so the red comes first and the
  // kill follows after he has walked the rest. A wait that runs out returns -1 and fails here.
  ASSERT_GE(SecondsUntil([&] { return player->lockedByDying; }, 6), 0);
  EXPECT_FALSE(Active("Body"));
  EXPECT_TRUE(Active("JumpscareVideo"));
}

TEST_F(SmilerTest, LeavingTheRedZoneTurnsTheScreenBack) {
  Json enemy = {{"name", "Walker"}, {"position", {6, 0, 6}}};
  Json zone = {{"name", "RedZone"}, {"position", {6, 0, 6}},
               {"components", Json::array({{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 3}},
                                           {{"type", "LightControllerEnemy"}, {"enemyGO", "Walker"}}})}};
  LoadHallWithCamera({6, 0, 6}, Json::array({enemy, zone, Lens()}));
  auto* lensTest = engine::FindObjectOfType<LensTest>();
  // The player starts in the middle of the zone, and the 1.5 s give the filter time to turn fully.
  Seconds(1.5f);
  EXPECT_LT(lensTest->colorAdjustments->colorFilter.g, 0.1f) << "inside: red";
  // The enemy walks off and takes the zone along.
  Object("Walker")->transform().SetPosition({26, 0, 18});
  Seconds(1.5f);
  EXPECT_GT(lensTest->colorAdjustments->colorFilter.g, 0.9f) << "outside: back to normal";
}

TEST_F(SmilerTest, AKillZoneShowsTheScareThenStartsTheLevelAgain) {
  Json zone = {{"name", "Kill"}, {"position", {6, 0, 8}},
               {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}, {"center", {0, 1, 0}}},
                                           {{"type", "SmilerKill"}}})}};
  LoadHallWithCamera({6, 0, 4}, Json::array({zone}));
  // The reloaded scene has an object of the same name, so only the instance ID can tell the new
  // one from the old.
  int before = Object("Kill")->GetInstanceID();
  // The box spans z 7 to 9 and y 0 to 2, so this puts the player inside it from his start at z 4.
  player->transform().SetPosition({6, 1.05f, 8});
  Frames(3);
  EXPECT_TRUE(Active("JumpscareVideo"));
  EXPECT_FALSE(player->lockedByDying) << "no game-over panel comes: the level starts again";
  Seconds(2.2f);
  // The zone is looked up by name again, since the restart replaces the object that was there
  // before.
  ASSERT_NE(Object("Kill"), nullptr);
  EXPECT_NE(Object("Kill")->GetInstanceID(), before) << "the scene was loaded afresh";
  EXPECT_FALSE(Active("JumpscareVideo"));
}

}  // namespace
}  // namespace murk::testing
