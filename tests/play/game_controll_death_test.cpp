/*
 * Plays the controller's ending sequences frame by frame: death to game over, the two revive
 * offers, moving monsters on a revive, winning and skipping the cutscene. A frame always runs
 * first so that the controller has begun; the tests then call it directly, advance the simulated
 * clock and read panels, player flags and logs. Timed steps are checked shortly before and after
 * they are due. ReviveTest starts from a finished death, while TeleportTest loads a small level
 * with a floor to stand on.
 */
#include <gtest/gtest.h>

#include "engine/device/rewarded_video.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/render/sky_time_of_day.h"
#include "engine/store/cloud_save_store.h"
#include "progression/money_system.h"
#include "services/ads_system_varrel.h"
#include "tests/play/game_controll_fixture.h"
#include "tests/live_ref.h"

using murk::testing::Live;

using engine::CloudSaveStore;
using engine::Log;

// ---- death to game over -----------------------------------------------------------------------

TEST_F(GameControllTest, DeathRunsTheKillAnimationThenTheFadeThenGameOver) {
  // The waits add up: 1.15 s is still inside the 1.2 s before the fade and 1.25 s is past it.
  // Another 0.7 s reaches 1.95 s, just short of the clip's end at about 2.0 s, and the last 0.15 s
  // goes beyond it.
  Frames(1);
  gc->ScreenFade(2);
  Seconds(1.15);
  EXPECT_FALSE(fade->IsPlaying("FadeIn")) << "the kill animation runs first";
  EXPECT_FALSE(player->lockedByDying);
  Seconds(0.1);
  EXPECT_TRUE(fade->IsPlaying("FadeIn"));
  EXPECT_FALSE(Shown(gc->gameOverPanel));
  Seconds(kFadeInLength - 0.1);
  EXPECT_FALSE(Shown(gc->gameOverPanel)) << "game over waits for the whole fade clip";
  Seconds(0.15);
  EXPECT_TRUE(Shown(gc->gameOverPanel));
  EXPECT_TRUE(player->lockedByDying);
}

// With time scale 0, five seconds of frames pass, more than twice the length of the sequence, and
// game over must stay hidden. At scale 1 the whole wait is still granted, 1.2 + 0.8 s with 0.1 s
// to spare.
TEST_F(GameControllTest, TheDeathSequenceWaitsInGameTime) {
  Frames(1);
  gc->ScreenFade(2);
  engine::Time::SetTimeScale(0);
  Seconds(5);
  EXPECT_FALSE(Shown(gc->gameOverPanel));
  engine::Time::SetTimeScale(1);
  Seconds(1.2 + kFadeInLength + 0.1);
  EXPECT_TRUE(Shown(gc->gameOverPanel));
}

TEST_F(GameControllTest, ScreenFadeZeroAndOnePlayTheFadeClips) {
  Frames(1);
  gc->ScreenFade(0);
  EXPECT_TRUE(fade->IsPlaying("FadeOut"));
  gc->ScreenFade(1);
  EXPECT_TRUE(fade->IsPlaying("FadeIn"));
  fade->Stop();
  gc->ScreenFade(7);
  // Three seconds outlast the 2.0 s death sequence, so a panel still hidden afterwards shows that
  // modes 0, 1 and 7 did not start it.
  Seconds(3);
  EXPECT_FALSE(fade->IsPlaying());
  EXPECT_FALSE(Shown(gc->gameOverPanel));
}

// ---- revive -----------------------------------------------------------------------------------

class ReviveTest : public GameControllTest {
 protected:
  // Order matters: the base builds player, health and controller, the services join them, and one
  // frame lets them begin before health drops to 0 and GameOver locks the player. A failed ASSERT
  // in SetUp keeps the test body from running, so no test writes through a null video pointer.
  void SetUp() override {
    GameControllTest::SetUp();
    engine::GameObject* services = engine::GameObject::Create("Services");
    money = services->AddComponent<MoneySystem>();
    ads = services->AddComponent<ADS_System_Varrel>();
    video = ads->Service();
    ASSERT_NE(video, nullptr);
    Frames(1);
    health->CurrentHealth(0);
    gc->GameOver();
  }
  // The services are reached through static instance members, which outlive a single test, so they
  // are cleared for the next one.
  void TearDown() override {
    GameControllTest::TearDown();
    MoneySystem::instance.Reset();
    ADS_System_Varrel::instance.Reset();
  }
  // Health must be back at 50 in both the player and the health model. This is not the opposite of
  // StillDead: a hidden panel with the lock still on makes both false, so the tests check the two
  // separately.
  bool Revived() const {
    return !Shown(gc->gameOverPanel) && !player->lockedByDying && player->currentHealth == 50 &&
           health->CurrentHealth() == 50;
  }
  bool StillDead() const { return Shown(gc->gameOverPanel) && player->lockedByDying; }

  MoneySystem* money = nullptr;
  ADS_System_Varrel* ads = nullptr;
  engine::RewardedVideo* video = nullptr;
};

// A revive costs 12 gems: 30 leaves 18, exactly 12 leaves 0, and 11 is one short, so nothing is
// taken.
struct GemsCase {
  int gems;
  bool revives;
  int gemsAfter;
  const char* logLine;
};

class ReviveByGemsTest : public ReviveTest, public ::testing::WithParamInterface<GemsCase> {};

TEST_P(ReviveByGemsTest, TwelveGemsReviveFewerChangeNothing) {
  const GemsCase c = GetParam();
  CloudSaveStore::Set("Gems", c.gems);
  gc->ReviveGems();
  EXPECT_EQ(Revived(), c.revives);
  EXPECT_EQ(StillDead(), !c.revives);
  EXPECT_EQ(CloudSaveStore::Get("Gems"), c.gemsAfter);
  EXPECT_TRUE(Log::Contains(c.logLine));
  if (!c.revives) {
    EXPECT_FALSE(Log::Contains("Purchase successful!"));
  }
}

INSTANTIATE_TEST_SUITE_P(Gems, ReviveByGemsTest,
                         ::testing::Values(GemsCase{12, true, 0, "Purchase successful!"},
                                           GemsCase{30, true, 18, "Purchase successful!"},
                                           GemsCase{11, false, 11, "Not enough gems to purchase the item."},
                                           GemsCase{0, false, 0, "Not enough gems to purchase the item."}));

// When available is false the outcome has no say: NotAvailable keeps Rewarded and still expects no
// revive.
struct VideoCase {
  const char* name;
  bool available;
  engine::RewardedVideo::Outcome outcome;
  bool revives;
};

class ReviveByVideoTest : public ReviveTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(ReviveByVideoTest, RevivesOnlyWhenTheRewardIsGranted) {
  const VideoCase c = GetParam();
  video->available = c.available;
  video->outcome = c.outcome;
  gc->ReviveButton();
  EXPECT_TRUE(StillDead()) << "the service answers later";
  Frames(2);
  EXPECT_EQ(Revived(), c.revives);
  EXPECT_EQ(StillDead(), !c.revives);
  // Expected in all four cases, even without an available video, so this line marks the request
  // and not the reward.
  EXPECT_TRUE(Log::Contains("Showing Reward"));
}

INSTANTIATE_TEST_SUITE_P(
    Videos, ReviveByVideoTest,
    ::testing::Values(VideoCase{"Watched", true, engine::RewardedVideo::Outcome::Rewarded, true},
                      VideoCase{"NotAvailable", false, engine::RewardedVideo::Outcome::Rewarded, false},
                      VideoCase{"Skipped", true, engine::RewardedVideo::Outcome::Skipped, false},
                      VideoCase{"Failed", true, engine::RewardedVideo::Outcome::ShowFailed, false}),
    [](const auto& test) { return std::string(test.param.name); });

// The count of 1 proves that the video did grant its reward; without it the test would also pass
// if the request had been dropped along with the controller. The lookup goes by tag because gc
// points at a destroyed object by then.
TEST_F(ReviveTest, ALateRewardAfterTheControllerIsGoneDoesNoHarm) {
  gc->ReviveButton();
  gc->MenuReturn();
  Frames(3);  // the reward arrives after the controller was destroyed
  EXPECT_EQ(engine::GameObject::FindWithTag("GameController"), nullptr);
  EXPECT_EQ(video->rewardsGranted, 1);
}

// ---- moving the monsters on revive ------------------------------------------------------------

class TeleportTest : public GameControllTest {
 protected:
  // A 40 x 40 m floor; an agent-less monster, a disabled agent (a jump-scare death) and one so far
  // from the floor that no walkable point is in reach.
  void LoadLevel(const char* name) {
    // The map is 12 x 12 cells of 4 m with a ring of walls, which leaves the 10 x 10 open cells of
    // the floor. The level name is a parameter because the controller changes the hour on Level
    // 94; the sky starts at 23 so that the change shows.
    Write(std::string("scenes/") + name + ".json", std::string(R"({"scene":")") + name + R"(",
      "geometry":{"cell":4,"height":3,"map":[
        "############","#..........#","#..........#","#..........#","#..........#",
        "#..........#","#..........#","#..........#","#..........#","#..........#",
        "#..........#","############"]},
      "objects":[
        {"name":"Sky","components":[{"type":"SkyTimeOfDay","hour":23}]},
        {"name":"Stunned","tag":"Enemy","position":[20,0,20],
         "components":[{"type":"NavMeshAgent","enabled":false}]},
        {"name":"Ghost","tag":"Enemy","position":[20,0,24]},
        {"name":"Lost","tag":"Enemy","position":[5000,0,5000],"components":[{"type":"NavMeshAgent"}]}]})");
    ASSERT_TRUE(engine::SceneManager::LoadScene(name));
    Frames(1);
  }
  engine::GameObject* Obj(const char* name) { return engine::GameObject::Find(name); }
};

TEST_F(TeleportTest, ReviveMovesMonstersToWalkablePointsAndWakesTheirAgents) {
  LoadLevel("Level 94");
  engine::NavMeshAgent* stunned = Obj("Stunned")->GetComponent<engine::NavMeshAgent>();
  engine::Vec3 before = Obj("Stunned")->transform().position();
  gc->Revive();
  engine::Vec3 after = Obj("Stunned")->transform().position();
  EXPECT_TRUE(Log::Contains("Teleported enemy to"));
  EXPECT_TRUE(engine::Navigation::SamplePosition(after, 0.5f).has_value()) << "stands on the floor";
  EXPECT_LE(engine::Distance(before, after), 150 + 80 + 1.f);
  EXPECT_TRUE(stunned->enabled()) << "a jump-scare death left it disabled";

  EXPECT_TRUE(Log::Contains("Ghost")) << "the agent-less monster is named in an error";
  EXPECT_GE(Log::Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(Log::Contains("Could not find a valid position to teleport the enemy after several attempts."));
  EXPECT_FLOAT_EQ(Obj("Lost")->transform().position().x, 5000) << "left where it was";

  EXPECT_FLOAT_EQ(Obj("Sky")->GetComponent<engine::SkyTimeOfDay>()->hour, 16) << "day on Level 94";
}

TEST_F(TeleportTest, ElsewhereTheHourStaysAndOnlyAReviveWakesAgents) {
  LoadLevel("Level 2");
  // Calls the teleport by itself, without the revive around it. The false argument leaves the
  // disabled agent asleep, and on a level other than 94 the sky keeps its hour.
  gc->TeleportEnemies(false);
  EXPECT_FALSE(Obj("Stunned")->GetComponent<engine::NavMeshAgent>()->enabled());
  EXPECT_FLOAT_EQ(Obj("Sky")->GetComponent<engine::SkyTimeOfDay>()->hour, 23);
}

// ---- win and cutscene -------------------------------------------------------------------------

TEST_F(GameControllTest, WinningLocksThePlayerAndRemovesTheStalkers) {
  Enemy* stalker = AddStalker("Stalker", {3, 0, 3});
  Frames(1);
  gc->GameWin();
  EXPECT_FALSE(Shown(gc->gameControllPanel));
  EXPECT_TRUE(Shown(gc->gameWinPanel));
  EXPECT_TRUE(player->locked);
  EXPECT_TRUE(player->lockedByDying);
  EXPECT_FALSE(stalker->gameObject()->activeSelf());
}

TEST_F(GameControllTest, SkippingTheCutsceneShowsAllTextThenHandsOverAfterASecond) {
  // The start is the opposite of the expected end: stalker asleep, player locked, cutscene panel
  // visible. The text is complete within the call, while the handover is due after 1 s and is
  // checked at 0.9 s and 1.1 s.
  Enemy* stalker = AddStalker("Stalker", {3, 0, 3});
  stalker->gameObject()->SetActive(false);
  gc->m_cutsceneText = "You woke up somewhere else.";
  Frames(1);
  player->locked = true;
  gc->SkipCutscene();
  EXPECT_TRUE(gc->m_cutsceneEnded);
  EXPECT_EQ(Live(gc->m_cutsceneTextArea).text, "You woke up somewhere else.");
  Seconds(0.9);
  EXPECT_TRUE(Shown(gc->m_cutscenePanel));
  Seconds(0.2);
  EXPECT_FALSE(Shown(gc->m_cutscenePanel));
  EXPECT_TRUE(fade->IsPlaying("FadeOut"));
  EXPECT_FALSE(player->locked);
  EXPECT_TRUE(stalker->gameObject()->activeSelf());
}

TEST_F(GameControllTest, CharPrintPacingClearsTheFlagAfterItsDelay) {
  Frames(1);
  // The flag is raised by hand because the test runs the pacing coroutine alone. With a delay of
  // 0.5 s it must still be set at 0.4 s and be cleared by 0.6 s.
  gc->m_cantPrint = true;
  gc->StartCoroutine(gc->WaitCharPrintTime(0.5f), "WaitCharPrintTime");
  Seconds(0.4);
  EXPECT_TRUE(gc->m_cantPrint);
  Seconds(0.2);
  EXPECT_FALSE(gc->m_cantPrint);
}
