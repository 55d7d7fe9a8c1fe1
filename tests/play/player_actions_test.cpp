// Rewards, radar, the rewarded-video callbacks, the jump-scare deaths, scares, the level title,
// the drop button, the spawner and the stair volumes.
#include <gtest/gtest.h>

#include <set>

#include "engine/base/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/store/cloud_save_store.h"
#include "engine/time/time.h"
#include "play/player_spawner.h"
#include "play/stair_system.h"
#include "progression/money_system.h"
#include "services/ads_system_varrel.h"
#include "tests/play/player_fixture.h"

namespace murk::testing {
namespace {

using engine::CloudSaveStore;
using engine::Vec3;

// The scene with the currency and advertising singletons, and whatever else a test adds.
Json SceneWith(Json extra = Json::array(), const Json& player = Json::object(), Vec3 at = {3, 1.05f, 3}) {
  // Extra objects are appended after those of PlayerScene, so index 0 keeps its meaning;
  // StairTest::Enter relies on that when it turns the object at index 0.
  Json scene = PlayerScene(player, Json::object(), at);
  scene["objects"].push_back({{"name", "Money"}, {"components", Json::array({{{"type", "MoneySystem"}}})}});
  scene["objects"].push_back({{"name", "Ads"},
                              {"components", Json::array({{{"type", "RewardedVideo"}}, {{"type", "ADS_System_Varrel"}}})}});
  for (auto& o : extra) scene["objects"].push_back(o);
  return scene;
}

class PlayerActionsTest : public PlayerFixture {
 protected:
  // Looks the component up on each call, so it can be used only after Load has built the Ads
  // object.
  engine::RewardedVideo* Video() { return Object("Ads")->GetComponent<engine::RewardedVideo>(); }
};

// ---- end-of-level reward ------------------------------------------------------------------

TEST_F(PlayerActionsTest, RewardPanelPaysOnceInEightSeconds) {
  Load(SceneWith());
  // Starting from balances other than zero shows that the reward is added to the stored amount and
  // does not overwrite it.
  CloudSaveStore::Set("Gold", 100);
  CloudSaveStore::Set("Gems", 10);
  player->RewardPlayerPanel();
  const int gold = player->currentGoldReward, gems = player->currentGemsReward;
  EXPECT_GE(gold, 8);
  EXPECT_LE(gold, 24);
  EXPECT_GE(gems, 2);
  EXPECT_LE(gems, 8);
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 100 + gold);
  EXPECT_EQ(CloudSaveStore::Get("Gems"), 10 + gems);
  EXPECT_EQ(Object("GoldReward")->GetComponent<engine::Text>()->text, std::to_string(gold));
  EXPECT_EQ(Object("GemReward")->GetComponent<engine::Text>()->text, std::to_string(gems));
  EXPECT_TRUE(Active("RewardPanel"));
  EXPECT_TRUE(player->beingRewarded);

  // The second call comes halfway through. It must not restart the wait either: the panel has to
  // be gone at 8.1 s, whereas a restart at 4 s would keep it up until 12.
  Seconds(4);
  player->RewardPlayerPanel();
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 100 + gold) << "a second call during the 8 seconds pays nothing";
  Seconds(4.1f);
  EXPECT_FALSE(Active("RewardPanel"));
  EXPECT_FALSE(player->beingRewarded);
}

TEST_F(PlayerActionsTest, RewardAmountsCoverTheirWholeRanges) {
  Load(SceneWith());
  std::set<int> golds, gemsSeen;
  for (int i = 0; i < 400; ++i) {
    // Cleared by hand because the flag blocks a new reward while the panel is up, and no time
    // passes in this loop.
    player->beingRewarded = false;
    player->RewardPlayerPanel();
    golds.insert(player->currentGoldReward);
    gemsSeen.insert(player->currentGemsReward);
  }
  // 8 to 24 inclusive is 17 values and 2 to 8 is 7. If all gold amounts are equally likely, the
  // chance of missing one in 400 draws is about 17 * (16/17)^400, or 5e-10.
  EXPECT_EQ(golds.size(), 17u);
  EXPECT_EQ(*golds.begin(), 8);
  EXPECT_EQ(*golds.rbegin(), 24);
  EXPECT_EQ(gemsSeen.size(), 7u);
  EXPECT_EQ(*gemsSeen.begin(), 2);
  EXPECT_EQ(*gemsSeen.rbegin(), 8);
}

TEST_F(PlayerActionsTest, DoublingAdvertPaysTheSameAgain) {
  Load(SceneWith());
  // From zero, the final balance is exactly the first payment plus the advert's, so a reward of 20
  // must end as 40.
  CloudSaveStore::Set("Gold", 0);
  CloudSaveStore::Set("Gems", 0);
  player->RewardPlayerPanel();
  const int gold = player->currentGoldReward, gems = player->currentGemsReward;
  player->CallAdsReward();
  Frames(3);
  EXPECT_EQ(CloudSaveStore::Get("Gold"), 2 * gold);
  EXPECT_EQ(CloudSaveStore::Get("Gems"), 2 * gems);
  // Well under 8 seconds have passed, so it is the advert that closes the panel, not the timer.
  EXPECT_FALSE(Active("RewardPanel"));
}

TEST_F(PlayerActionsTest, WithoutAVideoNothingIsPaidOut) {
  Load(SceneWith());
  Video()->available = false;
  player->Damage(40);
  player->adsHeal();
  player->CallRadar();
  Frames(3);
  // 100 less 40 leaves 60, and it stays there because the heal is granted by the finished video
  // and not by the request.
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 60);
  EXPECT_FALSE(player->radarActive);
}

// ---- rewarded-video callbacks -------------------------------------------------------------

TEST_F(PlayerActionsTest, HealingAdvertRestoresMaxHealth) {
  Load(SceneWith());
  player->Damage(75);
  player->adsHeal();
  Frames(3);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100);
  // The health component and the player's own currentHealth are separate values, and healing has
  // to bring both from 25 to 100.
  EXPECT_FLOAT_EQ(player->currentHealth, 100);
}

TEST_F(PlayerActionsTest, EmptyFlashlightAsksForTheRechargeAdvert) {
  Load(SceneWith());
  player->flashlight = true;
  // Almost empty, so two frames with the light on are enough to drain it and raise noBattery. With
  // that flag set, SetFlashlight requests the advert instead of toggling the light.
  player->m_battery = 0.01f;
  Frames(2);
  ASSERT_TRUE(player->noBattery);
  player->SetFlashlight();
  Frames(3);
  EXPECT_FALSE(player->noBattery);
  EXPECT_FLOAT_EQ(player->m_battery, 100);
  EXPECT_FALSE(player->flashlight) << "the recharge does not switch the light on";
}

TEST_F(PlayerActionsTest, RadarRunsForItsDuration) {
  // Stored before Load so that the level is in place whenever the player reads it. The checks
  // further down bracket the 63 s: still running after 62, over after about 63.1.
  engine::CloudSaveStore::Set("Radar_Level", 2);  // 63 s
  Load(SceneWith());
  player->CallRadar();
  Frames(3);
  EXPECT_TRUE(player->radarActive);
  EXPECT_TRUE(Active("AdsRadar"));
  // Counting granted rewards tells a refused second video from one that played and merely left the
  // radar on.
  const int granted = Video()->rewardsGranted;
  player->CallRadar();
  Frames(3);
  EXPECT_EQ(Video()->rewardsGranted, granted) << "no second video while the radar runs";
  Seconds(62);
  EXPECT_TRUE(player->radarActive);
  Seconds(1.1f);
  EXPECT_FALSE(player->radarActive);
  EXPECT_FALSE(Active("AdsRadar"));
}

TEST_F(PlayerActionsTest, RadarWaitFollowsTheTimeScale) {
  Load(SceneWith());
  // Calls the reward step directly, so no video is involved and the wait begins here.
  player->AdsRadar();
  engine::Time::SetTimeScale(0);
  // 40 s is longer than the whole wait, so a timer on real time would have ended the radar here.
  // With the scale back at 1, the wait still needs its own 35 s.
  Seconds(40);
  EXPECT_TRUE(player->radarActive);
  engine::Time::SetTimeScale(1);
  Seconds(35.1f);
  EXPECT_FALSE(player->radarActive);
}

// ---- deaths -------------------------------------------------------------------------------

Json EnemyAt(const std::string& name, Vec3 p) {
  return {{"name", name}, {"tag", "Enemy"}, {"position", {p.x, p.y, p.z}},
          {"components", Json::array({{{"type", "NavMeshAgent"}}})}};
}

TEST_F(PlayerActionsTest, DeathScattersTheMonstersOntoTheWalkableFloor) {
  Load(SceneWith(Json::array({EnemyAt("Hunter", {5, 0, 5}), EnemyAt("Stalker", {15, 0, 7})}),
                 {{"distanceAwayFromPlayer", 6}}));
  int deaths = 0;
  health->deathEvent.AddListener([&] { ++deaths; });
  player->Death();
  EXPECT_TRUE(player->lockedByDying);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 0);
  EXPECT_EQ(deaths, 1);
  for (const char* name : {"Hunter", "Stalker"}) {
    engine::GameObject* e = Object(name);
    const Vec3 p = e->transform().position();
    // The bound is distanceAwayFromPlayer twice, for the chosen point and for the search that
    // brings it onto the floor, plus 0.5 of slack. Stalker starts about 12.7 from the player,
    // beyond these 12.5, so it fails if it was never moved.
    EXPECT_LE((p - player->transform().position()).Length(), 6 + 6 + 0.5f) << name;
    auto onMesh = engine::Navigation::SamplePosition(p, 0.05f);
    ASSERT_TRUE(onMesh.has_value()) << name << " stands on the walkable area";
    EXPECT_NEAR((*onMesh - p).Length(), 0, 0.05f) << name;
    // The agent has to be off after the move, or it could carry on steering the monster from its
    // new place.
    EXPECT_FALSE(e->GetComponent<engine::NavMeshAgent>()->enabled()) << name;
  }
}

TEST_F(PlayerActionsTest, AMonsterWithNoWalkablePointGoesToTheOrigin) {
  // The walkable floor is a metre below the player: a 0.2 radius never reaches it.
  Load(SceneWith(Json::array({EnemyAt("Hunter", {5, 0, 5})}), {{"distanceAwayFromPlayer", 0.2}}));
  player->Death();
  EXPECT_EQ(Object("Hunter")->transform().position(), (Vec3{0, 0, 0}));
}

// The lock and the stopping of the monsters take effect at once, while the death event waits for
// the jumpscare. The checks at 1.9 s and 2.1 s bracket its 2 seconds.
TEST_F(PlayerActionsTest, SmilerDeathShowsTheJumpscareThenKills) {
  Load(SceneWith(Json::array({EnemyAt("Hunter", {5, 0, 5})})));
  int deaths = 0;
  health->deathEvent.AddListener([&] { ++deaths; });
  player->SmilerDeath();
  EXPECT_TRUE(player->lockedByDying);
  EXPECT_TRUE(Active("JumpscareVideo"));
  EXPECT_FALSE(Object("Hunter")->GetComponent<engine::NavMeshAgent>()->enabled());
  Seconds(1.9f);
  EXPECT_EQ(deaths, 0);
  Seconds(0.2f);
  EXPECT_FALSE(Active("JumpscareVideo"));
  EXPECT_EQ(deaths, 1);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 0);
}

TEST_F(PlayerActionsTest, LockedByDyingReadsNoInput) {
  Load(SceneWith());
  player->Death();
  engine::Input::SetAxis("Vertical", 1);
  engine::Input::SetAxis("Mouse X", 1);
  const Vec3 before = player->transform().position();
  Seconds(1);
  // The same forward input carries the player at least 5 units in 1.6 s in StairTest, so 0.05
  // after a second leaves room for settling but not for walking.
  EXPECT_NEAR((player->transform().position() - before).Length(), 0, 0.05f);
  EXPECT_FLOAT_EQ(player->clampY, 0);
}

TEST_F(PlayerActionsTest, RunLifeDeathReloadsTheLevel) {
  Load(SceneWith());
  player->hasFlashlight = true;
  player->RunLifeDeath();
  EXPECT_TRUE(Active("JumpscareVideo"));
  EXPECT_FALSE(player->lockedByDying) << "no game-over lock: the level starts again";
  // Load has already loaded this scene once. Clearing the log ensures that the message found below
  // comes from the reload.
  engine::Log::ClearCapture();
  Seconds(2.1f);
  EXPECT_TRUE(engine::Log::Contains("Scene 'Player Test' loaded"));
  // The player survives the reload with what he had (this test level also holds a fresh copy).
  int survivors = 0;
  // The flag was set by hand on the original player, so summing it over all controllers counts him
  // and passes over the fresh copy, which never received it.
  for (PlayerController* p : engine::FindObjectsOfType<PlayerController>()) survivors += p->hasFlashlight;
  EXPECT_EQ(survivors, 1);
}

// ---- scares, title, drop button -----------------------------------------------------------

TEST_F(PlayerActionsTest, ScaryNoisePlaysOneOfTheScareClips) {
  Load(SceneWith());
  player->ScaryNoise();
  engine::AudioSource* as = Object("ScaryAS")->GetComponent<engine::AudioSource>();
  // Either name is accepted because the test does not control which of the two clips is chosen.
  EXPECT_TRUE(as->clip.name == "growl_1" || as->clip.name == "growl_2");
  EXPECT_TRUE(as->isPlaying());
}

TEST_F(PlayerActionsTest, HideLevelScreenFadesTheTitle) {
  Load(SceneWith());
  Object("LevelText")->GetComponent<engine::Text>()->text = "LEVEL 1";
  player->HideLevelScreen();
  engine::Text* text = Object("LevelText")->GetComponent<engine::Text>();
  // The text is emptied and disabled within the call, before time passes; only the panel fades.
  EXPECT_EQ(text->text, "");
  EXPECT_FALSE(text->enabled());
  engine::Image* panel = Object("LevelPanel")->GetComponent<engine::Image>();
  Seconds(1);
  // The fade takes 2 seconds, so the panel is at half opacity after one. At 2.1 s an unclamped
  // linear fade would be slightly negative, and the exact check for 0 rules that out.
  EXPECT_NEAR(panel->opacity, 0.5f, 0.05f);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(panel->opacity, 0);
}

TEST_F(PlayerActionsTest, DropButtonShowsExactlyWhileAnItemIsHeld) {
  Load(SceneWith());
  EXPECT_FALSE(Active("DropButton"));
  engine::GameObject* item = engine::GameObject::Create("Held");
  player->currentItem = item->AddComponent<engine::AudioSource>();  // any component stands for the item
  // The button follows currentItem from frame to frame, so a frame has to run after a change
  // before its state can be read.
  Frames(1);
  EXPECT_TRUE(Active("DropButton"));
  engine::Log::ClearCapture();
  player->DropItem();
  EXPECT_TRUE(engine::Log::Contains("Drop")) << "an item without Drop is reported";
  // The test does not clear currentItem itself: once the item object is destroyed, a single frame
  // must be enough to hide the button.
  engine::World::Get().DestroyImmediate(item);
  Frames(1);
  EXPECT_FALSE(Active("DropButton"));
}

// ---- spawner and stairs -------------------------------------------------------------------

TEST_F(PlayerActionsTest, SpawnerPutsThePlayerOnTheSpawnPoint) {
  // Differs from the default start of (3, 1.05, 3) in place and is turned by 180 degrees, so a
  // spawner that does nothing fails both checks.
  Json spawn = {{"name", "Spawn"}, {"position", {15, 1.05, 8.5}}, {"rotation", {0, 180, 0}}};
  Json spawner = {{"name", "Spawner"}, {"components", Json::array({{{"type", "PlayerSpawner"}, {"playerSpawn", "Spawn"}}})}};
  Load(SceneWith(Json::array({spawn, spawner})));
  EXPECT_NEAR((player->transform().position() - Vec3{15, 1.05f, 8.5f}).Length(), 0, 0.1f);
  EXPECT_NEAR(player->transform().eulerAngles().y, 180, 0.5f);
  EXPECT_EQ(Object("Spawner")->GetComponent<PlayerSpawner>()->player.Get(), Object("Player"));
  // A disabled title is what HideLevelScreen leaves behind, so spawning has to hide the level
  // title as well.
  EXPECT_FALSE(Object("LevelText")->GetComponent<engine::Text>()->enabled());
}

// The trigger is a box of side 2 around (9, 1, 3), so it spans x 8 to 10, y 0 to 2 and z 2 to 4.
// In the tests, upOrDown 1 selects the UpStair button, 2 selects DownStair and 3 falls back to the
// volume's own teleportButton.
Json Stair(int upOrDown, bool crouchStair) {
  return {{"name", "Stair"}, {"position", {9, 1, 3}},
          {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}},
                                      {{"type", "StairSystem"}, {"upOrDown", upOrDown}, {"crouchStair", crouchStair},
                                       {"positionToGo", "StairTop"}, {"teleportButton", "OwnButton"}}})}};
}

class StairTest : public PlayerActionsTest {
 protected:
  void Enter(int upOrDown, bool crouchStair) {
    Json scene = SceneWith(Json::array({Stair(upOrDown, crouchStair),
                                        {{"name", "StairTop"}, {"position", {19, 1.05, 8.5}}},
                                        Widget("OwnButton", "Button", false)}));
    // Turned by 90 degrees, the forward axis points along +x, so walking from x 3 at z 3 leads
    // straight through the middle of the volume.
    scene["objects"][0]["rotation"] = {0, 90, 0};
    Load(scene);
    engine::Input::SetAxis("Vertical", 1);
    Seconds(1.6f);  // from x 3 into the volume at x 8..10
    engine::Input::SetAxis("Vertical", 0);
    Frames(2);
  }
};

TEST_F(StairTest, UpStairButtonMovesAStandingPlayerAndCrouchesHim) {
  Enter(1, false);
  ASSERT_TRUE(Active("UpStair"));
  auto* stair = Object("Stair")->GetComponent<StairSystem>();
  engine::Button* up = Object("UpStair")->GetComponent<engine::Button>();
  // The scene names OwnButton as teleportButton; with upOrDown 1 the stair replaces that reference
  // with the shared UpStair button.
  EXPECT_EQ(stair->teleportButton.Get(), up);
  EXPECT_EQ(up->onClick.ListenerCount(), 1u);
  up->Click();
  EXPECT_TRUE(player->crouch);
  Frames(2);
  EXPECT_NEAR(player->transform().position().x, 19, 0.1f);
  EXPECT_NEAR(player->transform().position().z, 8.5f, 0.1f);
  Frames(3);
  EXPECT_FALSE(Active("UpStair")) << "leaving the volume hides the stair buttons";
  EXPECT_FALSE(Active("DownStair"));
}

TEST_F(StairTest, CrouchingOnAPlainStairDoesNothing) {
  Enter(2, false);
  ASSERT_TRUE(Active("DownStair"));
  // A plain stair moves a standing player only. The click must leave him near the volume, short of
  // the target at x 19, and must not toggle his crouch.
  player->SetCrouch();
  Object("DownStair")->GetComponent<engine::Button>()->Click();
  Frames(2);
  EXPECT_LT(player->transform().position().x, 11);
  EXPECT_TRUE(player->crouch);
}

// The mirror image of the plain stair: here the player has to crouch before the click, and the
// move ends with him standing.
TEST_F(StairTest, CrouchStairMovesACrouchingPlayerAndStandsHimUp) {
  Enter(3, true);
  engine::Button* own = Object("OwnButton")->GetComponent<engine::Button>();
  EXPECT_FALSE(Active("UpStair"));
  EXPECT_EQ(own->onClick.ListenerCount(), 1u) << "any other upOrDown uses the volume's own button";
  own->gameObject()->SetActive(true);
  player->SetCrouch();
  own->Click();
  EXPECT_NEAR(player->transform().position().x, 19, 0.1f);
  EXPECT_FALSE(player->crouch) << "room to stand at the top";
}

// The crate starts above the volume, whose top is at y 2, and has a Rigidbody so that it can fall
// in during the second. The player stays at x 3, outside, so a visible button could only come from
// the crate.
TEST_F(StairTest, OtherCollidersAreIgnored) {
  Json scene = SceneWith(Json::array({Stair(1, false), {{"name", "StairTop"}, {"position", {19, 1.05, 8.5}}},
                                      Widget("OwnButton", "Button", false),
                                      {{"name", "Crate"}, {"position", {9, 3, 3}},
                                       {"components", Json::array({{{"type", "BoxCollider"}, {"size", {0.5, 0.5, 0.5}}},
                                                                   {{"type", "Rigidbody"}}})}}}));
  Load(scene);
  Seconds(1);
  EXPECT_FALSE(Active("UpStair"));
}

}  // namespace
}  // namespace murk::testing
