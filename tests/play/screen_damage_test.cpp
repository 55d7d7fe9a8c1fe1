// The health model: bands, blur, healing schedule, heartbeat and ducking, the death event.
#include <gtest/gtest.h>

#include "tests/play/player_fixture.h"

namespace murk::testing {
namespace {

// Loads the player's room with chosen health settings and keeps the components the health model
// drives, so that tests can set health, let time pass and read the effects. The component pointers
// are null until Load has run, so each test calls it first.
class ScreenDamageTest : public PlayerFixture {
 protected:
  // Hides the base Load. The given fields override the health component's settings, such as
  // autoHeal. The death counter is attached after the scene has loaded, so it counts only what the
  // test itself causes.
  void Load(const Json& healthFields = Json::object()) {
    PlayerFixture::Load(PlayerScene({}, healthFields));
    deaths = 0;
    this->health->deathEvent.AddListener([this] { ++deaths; });
    frame = Object("BloodFrame")->GetComponent<engine::Image>();
    blur = Object("Blur")->GetComponent<engine::Image>();
    frameAnimator = Object("BloodFrame")->GetComponent<engine::Animator>();
    pulse = Object("Pulse")->GetComponent<engine::AudioSource>();
    music = Object("Music")->GetComponent<engine::AudioSource>();
    drone = Object("Drone")->GetComponent<engine::AudioSource>();
  }
  int deaths = 0;
  engine::Image *frame = nullptr, *blur = nullptr;
  engine::Animator* frameAnimator = nullptr;
  engine::AudioSource *pulse = nullptr, *music = nullptr, *drone = nullptr;
};

TEST_F(ScreenDamageTest, BeginsAtFullHealthWithTheFrameHidden) {
  Load();
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100);
  EXPECT_FALSE(frame->enabled());
  EXPECT_FLOAT_EQ(pulse->volume, 0);
  EXPECT_FALSE(health->shouldHeal);
  EXPECT_EQ(deaths, 0);
}

// A health value to set and the state expected right after the setter returns, with no frame in
// between. While the player is alive and the frame shows, alpha is 1 - health / 100, so 70 gives
// 0.3 and 10.5 gives 0.895. At zero the frame is black with a stored alpha of 255.
struct BandCase {
  float set;
  float health;       // after the setter
  bool frameShown;
  float alpha;
  bool pulsing;       // frame animator on, heartbeat playing
  bool black;
  int deaths;
};

// The rows sit on both sides of each limit: 10.5 is still calm while 10 is critical, and 150 and
// -20 are clamped to 100 and 0. The heartbeat belongs to low but living health, so it is off again
// at zero.
const BandCase kBands[] = {
    {150, 100, false, 0, false, false, 0},   // clamped to the maximum
    {100, 100, false, 0, false, false, 0},
    {70, 70, true, 0.3f, false, false, 0},
    {10.5f, 10.5f, true, 0.895f, false, false, 0},
    {10, 10, true, 0.9f, true, false, 0},    // critical includes 10
    {8, 8, true, 0.92f, true, false, 0},
    {0, 0, true, 255, false, true, 1},
    {-20, 0, true, 255, false, true, 1},
};

class HealthBandsTest : public ScreenDamageTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(HealthBandsTest, TheFrameShowsTheBand) {
  const BandCase& c = GetParam();
  Load();
  health->CurrentHealth(c.set);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), c.health);
  EXPECT_EQ(frame->enabled(), c.frameShown);
  EXPECT_NEAR(frame->color.a, c.alpha, 1e-4f);
  if (c.black) {
    // Death compares the whole colour, because black and the alpha of 255 are set together.
    EXPECT_EQ(frame->color, (engine::Color{0, 0, 0, 255}));
  } else if (c.frameShown) {
    EXPECT_EQ(frame->color.r, 255) << "white, stored as the components 255, 255, 255, alpha";
  }
  EXPECT_EQ(frameAnimator->enabled(), c.pulsing);
  EXPECT_EQ(pulse->isPlaying(), c.pulsing);
  EXPECT_EQ(deaths, c.deaths);
}

INSTANTIATE_TEST_SUITE_P(Bands, HealthBandsTest, ::testing::ValuesIn(kBands), [](const auto& test) {
  // The value is multiplied by 10 so that 10.5 and 10 get different names, Set105 and Set100. A
  // test name cannot hold a minus sign, so -20 becomes Setm200.
  std::string n = "Set" + std::to_string(static_cast<int>(test.param.set * 10));
  for (char& ch : n) if (ch == '-') ch = 'm';
  return n;
});

// Follows one hit from 100 to 70 along a single timeline; each wait adds to those before it, so
// changing one shifts every later check.
TEST_F(ScreenDamageTest, DamageFlashesTheBlurAndHealsAfterThePause) {
  Load();
  health->CurrentHealth(70);
  EXPECT_TRUE(blur->enabled());
  EXPECT_TRUE(health->triggerBlur);
  // The blur climbs at 5 a second to 1.9, is held 0.1 s, then fades out and is switched off.
  Seconds(0.4f);
  EXPECT_TRUE(health->showingBlur || health->hideBlur);
  Seconds(0.6f);
  EXPECT_FALSE(health->triggerBlur);
  EXPECT_FALSE(health->hideBlur);
  EXPECT_FALSE(blur->enabled());

  Seconds(0.9f);  // 1.9 s after the hit
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 70);
  EXPECT_FALSE(health->shouldHeal);
  Seconds(0.2f);
  EXPECT_TRUE(health->shouldHeal);
  Seconds(0.9f);  // healing at 20 a second, from 2 s after the hit
  // Three seconds after the hit, healing has run for one second. The tolerance absorbs the frame
  // on which it began.
  EXPECT_NEAR(health->CurrentHealth(), 70 + 20 * 1.0f, 0.5f);
  // The missing 30 points take 30 / 20 = 1.5 s, so full health is reached 3.5 s after the hit and
  // is checked at 3.8 s.
  Seconds(0.8f);  // full 1.5 s after healing began
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100);
  EXPECT_FALSE(health->shouldHeal);
  EXPECT_FALSE(frame->enabled());
  EXPECT_EQ(deaths, 0);
}

TEST_F(ScreenDamageTest, ASecondHitRestartsTheWait) {
  Load();
  health->CurrentHealth(70);
  Seconds(1);
  health->CurrentHealth(60);
  Seconds(1.9f);  // 2.9 s after the first hit, 1.9 s after the second
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 60);
  EXPECT_FALSE(health->shouldHeal);
  Seconds(0.2f);
  EXPECT_TRUE(health->shouldHeal);
}

// At 2.5 s about half a second of healing has brought 50 to roughly 60. Setting a value below the
// current one counts as a new hit: it clears shouldHeal inside the setter and starts the
// two-second wait again.
TEST_F(ScreenDamageTest, AHitDuringHealingStopsItAtOnce) {
  Load();
  health->CurrentHealth(50);
  Seconds(2.5f);
  ASSERT_TRUE(health->shouldHeal);
  const float before = health->CurrentHealth();
  ASSERT_GT(before, 50);
  health->CurrentHealth(before - 20);
  EXPECT_FALSE(health->shouldHeal);
  const float hit = health->CurrentHealth();
  Seconds(1.9f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), hit) << "no healing during the new wait";
  Seconds(0.3f);
  EXPECT_GT(health->CurrentHealth(), hit) << "healing resumes 2 s after that hit";
}

TEST_F(ScreenDamageTest, AutoHealOffNeverHeals) {
  Load({{"autoHeal", false}});
  health->CurrentHealth(40);
  // With healing on, six seconds would be ample: 2 s of waiting, then 60 points at 20 a second
  // make 5 s.
  Seconds(6);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 40);
}

// The sounds move towards 0.3 from either side at 1 a second. Music needs 0.5 s to come down from
// 0.8, while the drone needs 0.1 s to rise from 0.2. Both volumes are recorded in fadedAudiosCopy
// so that they can be restored.
TEST_F(ScreenDamageTest, CriticalHealthRunsTheHeartbeatAndDucksTheSounds) {
  Load();
  ASSERT_TRUE(music->isPlaying());
  health->CurrentHealth(8);
  EXPECT_TRUE(pulse->isPlaying());
  EXPECT_TRUE(health->pulseSoundOn);
  Seconds(0.3f);
  EXPECT_NEAR(pulse->volume, 0.3f, 0.03f) << "the heartbeat fades in at 1 a second";
  EXPECT_NEAR(music->volume, 0.5f, 0.03f) << "0.8 moves down towards 0.3";
  EXPECT_NEAR(drone->volume, 0.3f, 1e-4f) << "0.2 moves up to 0.3 and stops there";
  EXPECT_EQ(health->fadedAudiosCopy.size(), 2u);
  Seconds(0.3f);
  EXPECT_NEAR(music->volume, 0.3f, 1e-4f);
  Seconds(0.5f);
  EXPECT_FALSE(health->pulseSoundOn);
  EXPECT_FLOAT_EQ(pulse->volume, 1);

  // Healing (it began 2 s after the hit) passes 10: the pulse fades out and the sounds come back.
  Seconds(1.2f);
  // About 2.3 s have passed since the hit. Healing started at 2 s and needs 0.1 s to go from 8 to
  // 10, so health has only just left the critical band.
  ASSERT_GT(health->CurrentHealth(), 10);
  EXPECT_FALSE(frameAnimator->enabled());
  // Just after leaving the band the pulse may still be fading or may have stopped, so either state
  // passes.
  EXPECT_TRUE(health->pulseSoundOff || !pulse->isPlaying());
  EXPECT_GT(music->volume, 0.3f) << "the first restoring frame moves the sounds back up";
  EXPECT_TRUE(health->fadedAudiosCopy.empty()) << "the record is emptied once every recorded sound was walked";
  EXPECT_EQ(health->currentVolumeIndex, 0);
  Seconds(1.2f);
  EXPECT_FALSE(pulse->isPlaying());
  EXPECT_FALSE(health->pulseSoundOff);
}

// The event belongs to the act of setting zero, not to the change from alive to dead. A second
// zero on dead health raises it again, so listeners must cope with repeats.
TEST_F(ScreenDamageTest, TheDeathEventIsRaisedOnceEachTimeZeroIsSet) {
  Load();
  health->CurrentHealth(0);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(health->triggerBlur) << "no blur for the killing blow";
  Seconds(5);
  EXPECT_EQ(deaths, 1) << "dead health does not heal or die again by itself";
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 0);
  health->CurrentHealth(0);
  EXPECT_EQ(deaths, 2);
}

// Raising health from zero turns the black frame white with alpha 1 - 50 / 100 = 0.5. The rise
// skips the blur but not the wait: healing still begins 2 s later.
TEST_F(ScreenDamageTest, ReviveAt50GivesAHalfFrameAndHealsLater) {
  Load();
  health->CurrentHealth(0);
  Frames(1);
  health->CurrentHealth(50);
  EXPECT_EQ(frame->color, (engine::Color{255, 255, 255, 0.5f}));
  EXPECT_FALSE(health->triggerBlur) << "rising health does not blur";
  Seconds(1.9f);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 50);
  Seconds(0.3f);
  EXPECT_GT(health->CurrentHealth(), 50);
}

// The argument is read as a health level, not as an amount lost: 40 gives alpha 1 - 40 / 100 =
// 0.6. The shown damage holds for 2 s and then fades.
TEST_F(ScreenDamageTest, ShowDamageShowsWithoutChangingHealthAndFades) {
  Load();
  health->ShowDamage(40);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100);
  EXPECT_TRUE(frame->enabled());
  EXPECT_NEAR(frame->color.a, 0.6f, 1e-5f);
  EXPECT_TRUE(health->triggerBlur);
  Seconds(1.9f);
  EXPECT_FALSE(health->hideDamage);
  Seconds(0.2f);
  EXPECT_TRUE(health->hideDamage);
  Seconds(1.f);
  EXPECT_LT(frame->color.a, 0.6f * 0.5f) << "the shown damage decays in proportion to itself";
  Seconds(3.f);
  // A decay in proportion to itself does not reach zero, so the fade counts as finished at an
  // opacity of 0.1 or less.
  EXPECT_FALSE(health->hideDamage);
  EXPECT_LE(health->showDamageOpacity, 0.1f);
}

TEST_F(ScreenDamageTest, MissingPulseAndBlurOnlyDropThoseEffects) {
  Load({{"pulseSound", nullptr}, {"blurImage", nullptr}});
  // Five is both a drop and a critical value, so this one call reaches the blur and the heartbeat
  // with neither assigned. Healing and the death event must still work.
  health->CurrentHealth(5);
  Seconds(3);
  EXPECT_GT(health->CurrentHealth(), 5);
  health->CurrentHealth(0);
  EXPECT_EQ(deaths, 1);
}

// ---- the player's relay -------------------------------------------------------------------

TEST_F(ScreenDamageTest, PlayerDamageLowersHealthNeverBelowZero) {
  Load();
  player->Damage(30);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 70);
  // The player's own currentHealth and the heal button are checked after a frame, while the health
  // model has changed as soon as Damage returns.
  Frames(1);
  EXPECT_FLOAT_EQ(player->currentHealth, 70);
  EXPECT_TRUE(Active("AdsHealth")) << "the heal button shows below 100";
  player->Damage(500);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 0);
  EXPECT_EQ(deaths, 1);
  // The callback works from zero as well. It updates the model and the player's copy at once; only
  // the button needs another frame to hide.
  player->AdsHealCallback();
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100);
  EXPECT_FLOAT_EQ(player->currentHealth, 100);
  Frames(1);
  EXPECT_FALSE(Active("AdsHealth"));
}

TEST_F(ScreenDamageTest, PlayerDamageComponentFindsThePlayer) {
  Load();
  engine::GameObject* go = engine::GameObject::Create("DamageCompanion");
  // The reference is not assigned here; the component has found the player by itself after one
  // frame.
  auto* pd = go->AddComponent<playerDamage>();
  Frames(1);
  EXPECT_EQ(pd->player.Get(), Object("Player"));
}

}  // namespace
}  // namespace murk::testing
