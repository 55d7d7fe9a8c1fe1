// ApplyStats: the upgrade levels of the cloud save set speeds, stamina, radar time and battery.
#include <gtest/gtest.h>

#include "tests/play/player_fixture.h"

#include "play/game_controll.h"

namespace murk::testing {
namespace {

// One upgrade level given to all four keys, and the stats expected before the player has begun.
// From level 2 up the rows fit a base plus (level - 1) times a step over 9, in whole numbers.
// Level 6 gives walk 4 + 15/9 = 5, crouch 3 + 10/9 = 4, radar 60 + 150/9 = 76 and stamina 100 +
// 250/9 = 127. Level 1 does not follow this and keeps the scene or constructed values, so a radar
// time of 35 jumps to 63 at level 2.
struct StatsCase {
  int level;
  float walk, run, crouchAfterCreation, stamina, recovery, radar, battery;
  int cameraAnimSpeed;
};

// Scene values: walk 3, run 5, crouch 1.5, recovery 10; constructed stamina and battery 100, radar 35.
const StatsCase kStatsCases[] = {
    {1, 3, 5, 1.5f, 100, 10, 35, 100, 3},
    {2, 4, 6, 3, 105, 10.5f, 63, 105, 3},   // the remainders of 3/9, 2/9, 50/9 and 30/9 are dropped
    {6, 5, 7, 4, 127, 12.7f, 76, 127, 3},
    {10, 7, 9, 5, 150, 15, 90, 150, 3},
    {13, 8, 10, 5, 166, 16.6f, 100, 166, 8},  // a walker of speed 8 bobs at a slower clip speed
};

// Serves both the table test and the plain tests below. GetParam may be called only from the
// TEST_P body, since the TEST_F tests have no parameter.
class ApplyStatsTest : public PlayerFixture, public ::testing::WithParamInterface<StatsCase> {};

TEST_P(ApplyStatsTest, UpgradeLevelsSetTheStats) {
  const StatsCase& c = GetParam();
  // The levels must be stored before the scene loads, because the stats are already applied when
  // loading returns.
  for (const char* v : {"Speed_Level", "Stamina_Level", "Radar_Level", "Battery_Level"})
    engine::CloudSaveStore::Set(v, c.level);
  // The scene is written and loaded by hand because the fixture's Load goes further: after it the
  // crouch speed is already 3, as the re-enabling test shows, and the value set at creation could
  // no longer be seen.
  Write("scenes/Player Test.json", PlayerScene().dump());
  ASSERT_TRUE(engine::SceneManager::LoadScene("Player Test"));
  player = Object("Player")->GetComponent<PlayerController>();

  // Created and enabled, not yet begun.
  EXPECT_FLOAT_EQ(player->walkSpeed, c.walk);
  EXPECT_FLOAT_EQ(player->runSpeed, c.run);
  EXPECT_FLOAT_EQ(player->crouchSpeed, c.crouchAfterCreation);
  EXPECT_FLOAT_EQ(player->m_maxStamina, c.stamina);
  EXPECT_FLOAT_EQ(player->m_stamina, c.stamina);
  // The recovery rate is a tenth of the maximum stamina in every row, for example 127 / 10 = 12.7.
  EXPECT_NEAR(player->m_staminaRecoverySpeed, c.recovery, 1e-4f);
  EXPECT_FLOAT_EQ(player->radarDuration, c.radar);
  EXPECT_FLOAT_EQ(player->m_maxBattery, c.battery);
  EXPECT_FLOAT_EQ(player->m_battery, c.battery);
  EXPECT_EQ(player->cameraAnimSpeed, c.cameraAnimSpeed);
  EXPECT_FLOAT_EQ(player->moveSpeed, 3) << "moveSpeed is the scene's walk speed, taken before ApplyStats";

  // Begin sets the crouch speed to 3, whatever the upgrade.
  Frames(1);
  EXPECT_FLOAT_EQ(player->crouchSpeed, 3);
}

// The level is the test's name, so two rows with the same level would clash.
INSTANTIATE_TEST_SUITE_P(Levels, ApplyStatsTest, ::testing::ValuesIn(kStatsCases),
                         [](const auto& test) { return "Level" + std::to_string(test.param.level); });

// Disabling and enabling applies the stats again but does not repeat Begin. The crouch speed
// therefore goes from Begin's 3 to the upgraded 4, and the drained stamina and battery return to
// their maximum of 105.
TEST_F(ApplyStatsTest, ReEnablingRestoresTheUpgradedCrouchSpeedAndRefills) {
  engine::CloudSaveStore::Set("Speed_Level", 6);
  engine::CloudSaveStore::Set("Stamina_Level", 2);
  engine::CloudSaveStore::Set("Battery_Level", 2);
  Load(PlayerScene());
  EXPECT_FLOAT_EQ(player->crouchSpeed, 3);
  player->m_stamina = 10;
  player->m_battery = 20;
  player->SetEnabled(false);
  player->SetEnabled(true);
  EXPECT_FLOAT_EQ(player->crouchSpeed, 4);
  EXPECT_FLOAT_EQ(player->m_stamina, 105);
  EXPECT_FLOAT_EQ(player->m_battery, 105);
}

// No level is stored here, which counts as having no upgrade.
TEST_F(ApplyStatsTest, LevelOneKeepsWhatTheRunesMade) {
  Load(PlayerScene());
  player->m_battery = 40;
  player->SetEnabled(false);
  player->SetEnabled(true);
  EXPECT_FLOAT_EQ(player->m_battery, 40) << "without an upgrade, re-enabling refills nothing";
}

// The runes (GameControll.ActivateRunes) multiply whatever ApplyStats left.
TEST_F(ApplyStatsTest, RunesMultiplyTheUpgradedStats) {
  for (const char* v : {"Speed_Level", "Stamina_Level", "Battery_Level"}) engine::CloudSaveStore::Set(v, 2);
  // The player's reference names an object that the scene must also contain, so the controller is
  // added to the object list before loading.
  Json scene = PlayerScene({{"gameControll", "GameController"}});
  scene["objects"].push_back({{"name", "GameController"}, {"tag", "GameController"},
                              {"components", Json::array({{{"type", "GameControll"}, {"player", "Player"}}})}});
  Load(scene);
  auto* gc = Object("GameController")->GetComponent<GameControll>();
  EXPECT_EQ(gc->playerBody.Get(), Object("Player")) << "the player registers his body at creation";
  gc->ActivateRunes();
  // The runes raise the current charge along with the maximum: 105 * 1.1 = 115.5 for both. The run
  // speed becomes 6 * 1.15 = 6.9.
  EXPECT_NEAR(player->m_maxBattery, 105 * 1.1f, 1e-3f);
  EXPECT_NEAR(player->m_battery, 105 * 1.1f, 1e-3f);
  EXPECT_NEAR(player->runSpeed, 6 * 1.15f, 1e-4f);
  EXPECT_NEAR(player->m_maxStamina, 105 * 1.1f, 1e-3f);
  EXPECT_NEAR(player->m_stamina, 105 * 1.1f, 1e-3f);
  EXPECT_FLOAT_EQ(player->m_staminaRecoverySpeed, 10.5f) << "the runes leave the recovery rate alone";
}

TEST_F(ApplyStatsTest, RunesWithoutUpgradesMultiplyTheSceneValues) {
  Json scene = PlayerScene({{"gameControll", "GameController"}});
  scene["objects"].push_back({{"name", "GameController"}, {"tag", "GameController"},
                              {"components", Json::array({{{"type", "GameControll"}, {"player", "Player"}}})}});
  Load(scene);
  Object("GameController")->GetComponent<GameControll>()->ActivateRunes();
  EXPECT_NEAR(player->m_maxBattery, 110, 1e-3f);
  EXPECT_NEAR(player->runSpeed, 5.75f, 1e-4f);
  EXPECT_NEAR(player->m_maxStamina, 110, 1e-3f);
  // The speed rune changes running only: 5 becomes 5.75 while walking stays at 3.
  EXPECT_FLOAT_EQ(player->walkSpeed, 3);
}

}  // namespace
}  // namespace murk::testing
