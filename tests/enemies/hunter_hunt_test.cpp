// The hunter's sight, scream, chase, bite and giving up, with their timings.
#include <gtest/gtest.h>

#include "tests/enemies/hunter_fixture.h"

namespace murk::testing {
namespace {

using State = NewEnemyAi::State;

class HunterHuntTest : public HunterFixture {};

TEST_F(HunterHuntTest, SpotsThePlayerAndScreamsUntilItsAngerReachesEighty) {
  LoadHunter();
  engine::Log::ClearCapture();
  PlayerAhead(8);
  Frames(2);
  EXPECT_EQ(ai->currentState, State::Screaming);
  EXPECT_EQ(ai->currentPlayerToChase.Get(), Body());
  EXPECT_TRUE(ai->screaming);
  EXPECT_TRUE(engine::Log::Contains("Played Sound: Scream"));
  EXPECT_TRUE(ai->screamAudioSource.Get()->isPlaying());
  EXPECT_TRUE(ai->screamAudioSource.Get()->loop);
  EXPECT_TRUE(ai->agent.Get()->isStopped);
  EXPECT_TRUE(ai->anim.Get()->GetBool("Bark"));
  EXPECT_EQ(ai->lookAnimatorComp.Get()->followTarget.Get(), Body());
  // 7 a second: 80 takes 11.43 s.
  Seconds(11.2f);
  EXPECT_EQ(ai->currentState, State::Screaming);
  EXPECT_NEAR(ai->anger, 7 * (11.2f + 0.02f), 0.3f);
  Seconds(0.4f);
  EXPECT_EQ(ai->currentState, State::Chase);
  EXPECT_EQ(ai->anger, 0);
  EXPECT_FALSE(ai->screaming);
  EXPECT_FALSE(ai->anim.Get()->GetBool("Bark"));
  EXPECT_TRUE(engine::Log::Contains("Stopped Sound: Scream"));
}

TEST_F(HunterHuntTest, ChasesAtRunSpeedAndBitesEveryOnePointNineSeconds) {
  LoadHunter();
  engine::PreferenceStore::SetString("Difficulty", "Easy");
  StartChase(6);
  Frames(1);
  EXPECT_FLOAT_EQ(ai->agent.Get()->speed, 5);
  EXPECT_TRUE(ai->chaseSound);
  EXPECT_TRUE(engine::Log::Contains("Played Sound: Chase "));
  EXPECT_TRUE(ai->chaseAS.Get()->isPlaying());
  // It closes in and the first bite starts; the damage lands half a second later.
  int frames = 0;
  while (!ai->isAttacking && frames++ < 200) Frames(1);
  ASSERT_TRUE(ai->isAttacking);
  EXPECT_TRUE(engine::Log::Contains("Played Sound: Attack "));
  EXPECT_TRUE(ai->agent.Get()->isStopped);
  float before = Health();
  Seconds(0.46f);
  EXPECT_EQ(Health(), before);
  Seconds(0.06f);
  float bite = before - Health();
  EXPECT_GE(bite, 20);
  EXPECT_LE(bite, 30);
  EXPECT_TRUE(engine::Log::Contains("Attacking Player: PlayerDamage Was: " + std::to_string(int(bite))));
  // Standing still for the rest of the 1.9 s, then the next bite in reach.
  Seconds(1.3f);
  EXPECT_TRUE(ai->isAttacking);
  Seconds(0.15f);
  EXPECT_EQ(Bites(), 1);
  Seconds(1.9f * 2);
  EXPECT_EQ(Bites(), 3);
}

struct DifficultyCase {
  const char* name;
  const char* difficulty;  // null: the key is absent
  int lo, hi;
};

class HunterBites : public HunterFixture, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(HunterBites, DamageFollowsTheStoredDifficulty) {
  const DifficultyCase& c = GetParam();
  LoadHunter();
  if (c.difficulty) engine::PreferenceStore::SetString("Difficulty", c.difficulty);
  else engine::PreferenceStore::DeleteKey("Difficulty");
  for (int i = 0; i < 30; ++i) {
    int d = ai->GetAttackStrength();
    ASSERT_GE(d, c.lo);
    ASSERT_LE(d, c.hi);
  }
  EXPECT_FALSE(engine::Log::Contains("Invalid difficulty level"));
}

INSTANTIATE_TEST_SUITE_P(Difficulty, HunterBites,
                         ::testing::Values(DifficultyCase{"Easy", "Easy", 20, 30}, DifficultyCase{"Medium", "Medium", 30, 50},
                                           DifficultyCase{"Hard", "Hard", 60, 100}, DifficultyCase{"Absent", nullptr, 30, 50}),
                         [](const auto& test) { return std::string(test.param.name); });

// An unknown difficulty or a target lost mid-bite: nothing is taken and the monster still recovers.
TEST_F(HunterHuntTest, ABiteThatCannotLandStillEndsWithItsRecovery) {
  LoadHunter();
  engine::PreferenceStore::SetString("Difficulty", "Nightmare");
  StartChase(1.2f);
  Frames(1);
  ASSERT_TRUE(ai->isAttacking);
  float before = Health();
  Seconds(2);
  EXPECT_TRUE(engine::Log::Contains("Invalid difficulty level"));
  EXPECT_EQ(Health(), before);
  EXPECT_EQ(Bites(), 0);
  // The next bite starts at once; its target goes before the damage would land.
  ASSERT_TRUE(ai->isAttacking);
  engine::PreferenceStore::SetString("Difficulty", "Hard");
  Hide(true);
  ai->currentPlayerToChase.Reset();
  Seconds(1.95f);
  EXPECT_EQ(Health(), before);
  EXPECT_FALSE(ai->isAttacking);
  EXPECT_FALSE(ai->agent.Get()->isStopped);
}

// Hiding helps only before the monster gets there: it runs on to the hidden body and bites within
// reach until its lost time runs out; then it lets him be.
TEST_F(HunterHuntTest, AHiddenTargetIsStillBittenWithinReachUntilTheLostTimeRunsOut) {
  LoadHunter();
  engine::PreferenceStore::SetString("Difficulty", "Easy");
  StartChase(6);
  Hide(true);  // into a locker while the monster runs at him
  Seconds(3);
  EXPECT_GE(Bites(), 1);
  EXPECT_LT(Health(), 100);
  EXPECT_LT(engine::Distance(HunterAt(), Body()->transform().position()), ai->currentPlayerDistance);
  Seconds(7.2f);  // 10 s after the last sight
  EXPECT_EQ(ai->currentPlayerToChase.Get(), nullptr);
  EXPECT_EQ(ai->currentState, State::Idle);
  int bites = Bites();
  float healthLeft = Health();
  Seconds(4);
  EXPECT_EQ(Bites(), bites);
  EXPECT_EQ(Health(), healthLeft);
}

// Once the player is down the bites stop, the scream and the chase music with them; a revived
// player is prey again only after the monster has seen him and screamed anew.
TEST_F(HunterHuntTest, StopsBitingADeadPlayerAndMustFindHimAgainAfterARevive) {
  LoadHunter();
  engine::PreferenceStore::SetString("Difficulty", "Hard");
  health->CurrentHealth(1);
  StartChase(3);
  int frames = 0;
  while (Health() > 0 && frames++ < 300) Frames(1);
  ASSERT_EQ(Health(), 0);
  ASSERT_EQ(Bites(), 1);
  Seconds(6);  // the dying player lies in full view, well within reach
  EXPECT_EQ(Bites(), 1);
  EXPECT_EQ(ai->currentPlayerToChase.Get(), nullptr);
  EXPECT_FALSE(ai->chaseSound);
  EXPECT_FALSE(ai->screaming);
  EXPECT_FALSE(ai->chaseAS.Get()->isPlaying());
  player->lockedByDying = true;  // the game-over panel
  Seconds(2);
  EXPECT_EQ(Bites(), 1);
  // Revived where he fell: the monster sees him and screams before it may bite again.
  player->lockedByDying = false;
  health->CurrentHealth(50);
  engine::Log::ClearCapture();
  Frames(3);
  EXPECT_EQ(ai->currentState, State::Screaming);
  Seconds(2);
  EXPECT_EQ(Bites(), 0);
  EXPECT_GE(Health(), 50);
}

// A bite already under way when another one killed him lands nothing.
TEST_F(HunterHuntTest, ABiteInFlightWhenThePlayerDiesTakesNothing) {
  LoadHunter();
  StartChase(1.2f);
  Frames(1);
  ASSERT_TRUE(ai->isAttacking);
  health->CurrentHealth(0);
  Seconds(0.6f);
  EXPECT_EQ(Bites(), 0);
}

TEST_F(HunterHuntTest, ABiteAtExactlyTheReachDoesNotStart) {
  LoadHunter();
  ai->runSpeed = 0;  // it stands, so the distance holds still
  StartChase(5);
  Frames(5);
  float d = engine::Distance(HunterAt(), Body()->transform().position());
  ai->currentPlayerDistance = d;  // strictly nearer is needed
  Frames(3);
  EXPECT_FALSE(ai->isAttacking);
  ai->currentPlayerDistance = d + 0.01f;
  Frames(1);
  EXPECT_TRUE(ai->isAttacking);
}

struct GiveUpCase {
  const char* name;
  bool chasing;
  float distance;
  bool givesUp;
};

class HunterGivesUp : public HunterFixture, public ::testing::WithParamInterface<GiveUpCase> {};

// A scream ends beyond 30 m, a chase only beyond 70 m; a lost chase leaves anger at 40.
TEST_P(HunterGivesUp, BeyondItsLimit) {
  const GiveUpCase& c = GetParam();
  LoadHunter({.at = {6, 0, 6}});
  if (c.chasing) StartChase();
  else {
    PlayerAhead(4);
    Frames(3);
    ASSERT_EQ(ai->currentState, State::Screaming);
  }
  engine::Log::ClearCapture();
  PlayerAhead(c.distance);
  Frames(1);
  if (!c.givesUp) {
    EXPECT_EQ(ai->currentState, c.chasing ? State::Chase : State::Screaming);
    EXPECT_EQ(ai->currentPlayerToChase.Get(), Body());
    return;
  }
  EXPECT_EQ(ai->currentState, State::Patrol);
  EXPECT_EQ(ai->currentPlayerToChase.Get(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("SetPatrol"));
  EXPECT_TRUE(engine::Log::Contains(c.chasing ? "Stopped Sound: Chase" : "Stopped Sound: Scream"));
  EXPECT_FALSE(ai->chaseSound);
  EXPECT_FALSE(ai->screaming);
  if (c.chasing) {
    EXPECT_EQ(ai->anger, 40);
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, HunterGivesUp,
                         ::testing::Values(GiveUpCase{"ScreamAt29_9", false, 29.9f, false},
                                           GiveUpCase{"ScreamAt30_2", false, 30.2f, true},
                                           GiveUpCase{"ChaseAt69_5", true, 69.5f, false},
                                           GiveUpCase{"ChaseAt70_5", true, 70.5f, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HunterHuntTest, AfterALostChaseTheNextScreamIsShorter) {
  LoadHunter({.at = {6, 0, 6}});
  StartChase();
  PlayerAhead(71);
  Frames(1);
  ASSERT_EQ(ai->anger, 40);
  ai->currentState = State::Idle;
  PlayerAhead(6);  // seen again: (80 - 40) / 7 = 5.7 s of screaming
  Frames(3);
  ASSERT_EQ(ai->currentState, State::Screaming);
  Seconds(5.5f);
  EXPECT_EQ(ai->currentState, State::Screaming);
  Seconds(0.3f);
  EXPECT_EQ(ai->currentState, State::Chase);
}

// Hiding drops the player from sight; the monster keeps him as its target for 10 s, then turns idle.
TEST_F(HunterHuntTest, LosesAHiddenPlayerAfterItsLostTimeAndRestartsTheTimerOnSight) {
  LoadHunter();
  ai->runSpeed = 0;  // a chase that begins meanwhile cannot reach and bite him
  PlayerAhead(8);
  Frames(3);
  ASSERT_EQ(ai->currentState, State::Screaming);
  Hide(true);
  Seconds(9.9f);
  EXPECT_EQ(ai->currentPlayerToChase.Get(), Body());
  EXPECT_NEAR(ai->timePlayerNotSeen, 9.9f, 0.05f);
  Hide(false);  // seen again at 9.9 s: still the target, the timer starts over
  Frames(2);
  EXPECT_EQ(ai->timePlayerNotSeen, 0);
  EXPECT_EQ(ai->currentPlayerToChase.Get(), Body());
  Hide(true);
  Seconds(9.9f);
  EXPECT_NE(ai->currentState, State::Idle);
  engine::Log::ClearCapture();
  Seconds(0.2f);
  EXPECT_EQ(ai->currentState, State::Idle);
  EXPECT_EQ(ai->currentPlayerToChase.Get(), nullptr);
  EXPECT_EQ(ai->timePlayerNotSeen, 0);
  EXPECT_TRUE(engine::Log::Contains("Set_Idle"));
  // Standing hidden in full view, he is not noticed.
  Seconds(2);
  EXPECT_EQ(ai->currentState, State::Idle);
  EXPECT_EQ(ai->currentPlayerToChase.Get(), nullptr);
}

// Lost before its anger is up: the scream loop ends with the target instead of following the idle
// monster about, and it stands where it screamed until its next patrol.
TEST_F(HunterHuntTest, ATargetLostMidScreamEndsTheScream) {
  LoadHunter();
  PlayerAhead(8);
  Frames(3);
  ASSERT_EQ(ai->currentState, State::Screaming);
  Hide(true);
  Seconds(10.1f);
  ASSERT_EQ(ai->currentState, State::Idle);
  EXPECT_LT(ai->anger, 80);
  EXPECT_FALSE(ai->screaming);
  EXPECT_FALSE(ai->screamAudioSource.Get()->isPlaying());
  EXPECT_FALSE(ai->anim.Get()->GetBool("Bark"));
  EXPECT_TRUE(ai->agent.Get()->isStopped);
}

TEST_F(HunterHuntTest, IdleVoiceComesAfterItsFirstWait) {
  LoadHunter();
  auto* talk = ai->talkOnlyAS.Get();
  Seconds(14.9f);
  EXPECT_FALSE(talk->isPlaying());
  Seconds(20);  // the first wait is 15 to 33 s
  EXPECT_TRUE(talk->clip.name == "growl_1" || talk->clip.name == "growl_2");
}

}  // namespace
}  // namespace murk::testing
