/*
 * Sends the player through a level door and checks what is left behind: the cloud flags, the
 * controller's loadLevel, the curtain with its caption, and the loading scene. All but the scene
 * change is checked straight after EnterDoor; the new scene is expected one frame later.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/log.h"
#include "engine/store/cloud_save_store.h"
#include "tests/levels/levels_fixture.h"

namespace murk::testing {
namespace {

struct DoorCase {
  const char* name;
  const char* levelToGo;
  const char* flag;  // the cloud flag set to 1, or null for none
  bool saysSaved;    // "savedLevel0"
};

class EnterDoorTest : public LevelsFixture, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(EnterDoorTest, RecordsTheLevelDropsTheCurtainAndOpensTheLoadingScreen) {
  const DoorCase& c = GetParam();
  LoadStart(c.levelToGo);
  // Made transparent first, so the full opacity below can only come from EnterDoor.
  Curtain()->CrossFadeAlpha(0, 0, true);
  engine::Log::ClearCapture();
  Door()->EnterDoor();
  // Every variable is checked, so a flag set by mistake shows up too. A null flag means that all
  // must keep their defaults.
  for (const auto& v : engine::CloudSaveStore::Variables())
    EXPECT_EQ(engine::CloudSaveStore::Get(v.name), c.flag && v.name == c.flag ? 1 : v.defaultValue) << v.name;
  EXPECT_EQ(engine::Log::Contains("savedLevel0"), c.saysSaved);
  EXPECT_EQ(Controller()->loadLevel, c.levelToGo);
  EXPECT_EQ(Curtain()->opacity, 1);
  EXPECT_TRUE(Curtain()->gameObject()->activeInHierarchy());
  EXPECT_EQ(Caption(), c.levelToGo);
  Frames(1);
  EXPECT_EQ(Scene(), "LoadingScene");
}

INSTANTIATE_TEST_SUITE_P(
    Doors, EnterDoorTest,
    ::testing::Values(DoorCase{"LevelOne", "Level 1", "Level1", false}, DoorCase{"LevelZero", "Level 0", "Level0", true},
                      DoorCase{"TrueEnd", "Level 9223372036854775807", "LastLevel", false},
                      DoorCase{"Hub", "THE HUB", nullptr, false}, DoorCase{"NoLevel", "Somewhere", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelsFixture, HubDoorSavesTheCloudWithoutAFlag) {
  LoadStart("THE HUB");
  // Removed first, so that finding the file afterwards proves that this call wrote it.
  std::filesystem::remove(engine::CloudSaveStore::FilePath());
  Door()->SendLevelEvent("THE HUB");
  EXPECT_TRUE(std::filesystem::exists(engine::CloudSaveStore::FilePath()));
}

}  // namespace
}  // namespace murk::testing
