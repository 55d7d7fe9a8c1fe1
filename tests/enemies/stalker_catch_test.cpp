// The catch: stage 1 at the kill distance with the animator flag and the catch sound, stage 2 two
// seconds later, back to hunting; the catch clip lands the scene's blow; home while he is dying.
#include "engine/animation/animation_player.h"
#include "tests/enemies/stalker_fixture.h"

namespace murk::testing {
namespace {

using engine::Vec3;

class StalkerCatchTest : public MonsterFixture {
 protected:
  // A stalker 6 m in front of the player walks up and catches him; its catch clip deals `blow`.
  void Approach(int blow) {
    Json stalkerJson = StalkerAt({6, 0, 6}, 0, {{"walkSpeed", 3}, {"killDistance", 1.9}, {"returnPosition", "Home"}});
    stalkerJson["overrides"]["Model/EnemyCatchAnimation.onCatchHit"] =
        Json::array({{{"target", "Player"}, {"call", "PlayerController.Damage"}, {"arg", blow}}});
    LoadHall({6, 0, 12}, Json::array({stalkerJson, {{"name", "Home"}, {"position", {28, 0, 20}}}}));
    animator = stalker->animator.Get();
    ASSERT_TRUE(stalker->seePlayer);
    caught = SecondsUntil([&] { return stalker->KillState() == 1; }, 6);
    ASSERT_GT(caught, 0);
  }
  engine::Animator* animator = nullptr;
  float caught = -1;
};

TEST_F(StalkerCatchTest, StagesRunOverTwoSecondsAndTheFlagDrivesTheCatchClip) {
  Approach(30);
  EXPECT_LE(engine::Distance(stalker->transform().position(), player->transform().position()), 1.9f);
  EXPECT_TRUE(animator->GetBool("KillPlayer")) << "stage 1 begins in the frame of the catch";
  EXPECT_FALSE(player->canHitPlayer);
  EXPECT_TRUE(stalker->agent.Get()->isStopped);
  EXPECT_TRUE(stalker->GetComponent<engine::AudioSource>()->isPlaying()) << "the catch sound";
  Frames(1);
  EXPECT_EQ(animator->currentState, "Catch");
  EXPECT_TRUE(Object("Model")->GetComponent<engine::AnimationPlayer>()->IsPlaying("Catch"));
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 70) << "the catch clip's blow landed once";
  const float ended = SecondsUntil([&] { return stalker->KillState() == 0; }, 3);
  EXPECT_NEAR(1.02f + ended, 2, 0.05f) << "the hit lasts two seconds";
  EXPECT_TRUE(player->canHitPlayer);
  EXPECT_FALSE(animator->GetBool("KillPlayer"));
  EXPECT_FALSE(stalker->agent.Get()->isStopped);
  // Still within reach: the next frame catches him again, and the clip lands a second blow.
  Frames(1);
  EXPECT_EQ(stalker->KillState(), 1);
  Seconds(1.0f);
  EXPECT_LT(health->CurrentHealth(), 50) << "a second blow (the first was healing by then)";
}

TEST_F(StalkerCatchTest, AKillingCatchSendsItHomeOnceThePlayerIsDying) {
  Approach(100);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 0);
  player->lockedByDying = true;  // what the game controller's game over sets
  Seconds(1.2f);
  EXPECT_LT(engine::Distance(stalker->transform().position(), {28, 0, 20}), 0.5f) << "back at its return position";
  EXPECT_FALSE(Object("Scream")->activeSelf());
  EXPECT_FALSE(animator->GetBool("KillPlayer"));
}

}  // namespace
}  // namespace murk::testing
