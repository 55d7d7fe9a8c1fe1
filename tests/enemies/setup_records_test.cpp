// The chooser records and the controller's mode records read from scene data.
#include <gtest/gtest.h>

#include "enemies/enemy_modes.h"
#include "enemies/setup_records.h"
#include "engine/scene/reflection.h"
#include "engine/scene/reflection_codecs.h"

namespace {

// Fills a default-made R from JSON text through its reflected type. EXPECT does not stop the test,
// so after a refused field the half-filled record is still returned and the caller's own checks
// may fail as well.
template <typename R>
R Read(const char* json) {
  R record;
  std::string err;
  EXPECT_TRUE(engine::ReadFields(engine::TypeOf<R>(), &record, engine::Json::parse(json), nullptr, err)) << err;
  return record;
}

TEST(SetupRecordsTest, ChooserEntriesReadTheirFields) {
  auto level = Read<LevelSetup>(R"({"name":"The Office","m_sceneName":"Level 1","m_description":"Wet carpet.",
                                    "m_lockByDefault":true,"m_lockState":0,"m_price":250})");
  EXPECT_EQ(level.m_sceneName, "Level 1");
  EXPECT_TRUE(level.m_lockByDefault);
  EXPECT_EQ(level.m_price, 250);
  auto monster = Read<EnemySetup>(R"({"name":"Stalkers","m_enemyModeId":3,"m_description":"They watch.",
                                      "m_lockState":1,"m_price":90})");
  EXPECT_EQ(monster.m_enemyModeId, 3);
  EXPECT_EQ(monster.m_lockState, 1);
  auto difficulty = Read<DifficultSetup>(R"({"name":"Hard","m_difficultId":2,"m_description":"No mercy."})");
  EXPECT_EQ(difficulty.m_difficultId, 2);
  EXPECT_EQ(difficulty.m_description, "No mercy.");
  // Every key here has to be a known field even when no line below checks its value, because the
  // reader refuses names it does not know and Read would then report a failure.
  auto mode = Read<DifficultyModes>(R"({"name":"Easy","m_DifficultyModeId":0,"m_XP_Multiplayer":0.5,
                                        "m_enemySeeDistance":12,"m_enemyMoveSpeed":1.5,"m_enemyLostTime":3,"m_enemyFOV":[0,45]})");
  EXPECT_FLOAT_EQ(mode.m_enemySeeDistance, 12);
  // The two-number array fills a vector in order, so [0,45] puts 45 in y.
  EXPECT_FLOAT_EQ(mode.m_enemyFOV.y, 45);
}

TEST(SetupRecordsTest, AnUnknownFieldIsRefused) {
  LevelSetup level;
  std::string err;
  // The key is one letter away from m_price, and the message must name it as it was written.
  EXPECT_FALSE(engine::ReadFields(engine::TypeOf<LevelSetup>(), &level, engine::Json::parse(R"({"m_prize":3})"), nullptr, err));
  EXPECT_NE(err.find("m_prize"), std::string::npos) << err;
}

}  // namespace
