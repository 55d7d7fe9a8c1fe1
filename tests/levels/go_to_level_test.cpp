#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/base/log.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "levels/level_catalogue.h"
#include "tests/levels/levels_fixture.h"

namespace murk::testing {
namespace {

using engine::PreferenceStore;

struct DoorCase {
  const char* name;
  const char* levelToGo;
  const char* flag;  // the cloud flag set to 1, or null for none
  bool saysSaved;    // "savedLevel0"
};

class EnterDoorTest : public LevelsFixture, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(EnterDoorTest, RecordsTheLevelDropsTheCurtainAndOpensTheLoadingScreen) {
  const DoorCase& c = GetParam();
  std::string level = c.levelToGo;
  Write("scenes/" + level + ".json", Json{{"scene", level}, {"objects", Json::array()}}.dump());
  LoadStart(c.levelToGo);
  Curtain()->CrossFadeAlpha(0, 0, true);
  engine::Log::ClearCapture();
  Door()->EnterDoor();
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
    [](const auto& test) { return std::string(test.param.name); });

// A door through "LoadingScene_N" hands its destination over as "LevelLoad", whatever an earlier
// choice left there, and the player arrives in it (and the escape of Level Fun does the same).
TEST_F(LevelsFixture, ADoorThroughTheStoredLevelLoadingSceneStoresItsDestination) {
  PreferenceStore::SetString("LevelLoad", "Level 2");
  LoadStart("Level 0");
  Door()->sceneN = true;
  ASSERT_TRUE(Door()->EnterDoor());
  EXPECT_EQ(PreferenceStore::GetString("LevelLoad"), "Level 0");
  EXPECT_EQ(Caption(), "Level 0");
  Frames(1);
  EXPECT_EQ(Scene(), "LoadingScene_N");
  ASSERT_TRUE(RunUntilSceneChanges(10));
  EXPECT_EQ(Scene(), "Level 0");

  engine::World::Get().Reset();
  LoadStart("Level Fun");
  Door()->sceneN = true;
  Door()->EscapeLevelFun();
  EXPECT_EQ(PreferenceStore::GetString("LevelLoad"), Controller()->loadLevel);
  Frames(1);
  EXPECT_EQ(Scene(), "LoadingScene_N");
}

// A destination this build has no scene for (a level not built yet, a typo in scene data, the
// loading scene itself): nothing is stored, the player stays in play and the tip says why.
TEST_F(LevelsFixture, ADoorToASceneThatIsNotBuiltIsRefused) {
  for (const char* missing : {"Level 94", "Levle 1", "", "LoadingScene"}) {
    SCOPED_TRACE(missing);
    engine::World::Get().Reset();
    LoadStart(missing);
    Curtain()->CrossFadeAlpha(0, 0, true);
    std::string before = Controller()->loadLevel;
    EXPECT_FALSE(Door()->EnterDoor());
    Frames(1);
    EXPECT_EQ(Scene(), "Player Test");
    EXPECT_EQ(Controller()->loadLevel, before);
    EXPECT_EQ(engine::CloudSaveStore::Get("Level94"), 0);
    EXPECT_EQ(Curtain()->opacity, 0);
    EXPECT_EQ(Controller()->tipToShow, NotOpenYetMessage(missing));
  }
}

// Level Fun's escape goes to Level 1 or the pool halls at even odds, and to the other one while
// one of them is not built.
TEST_F(LevelsFixture, TheEscapeOfLevelFunLeadsToLevelOneOrThePoolRooms) {
  std::map<std::string, int> seen;
  for (int i = 0; i < 40; ++i) {
    engine::World::Get().Reset();
    LoadStart("Level Fun");
    std::string caption = Caption();
    Door()->EscapeLevelFun();
    seen[Controller()->loadLevel]++;
    // The way out records no level of its own and leaves the curtain's caption as it was.
    EXPECT_EQ(engine::CloudSaveStore::Get("Level1"), 0);
    EXPECT_EQ(engine::CloudSaveStore::Get("Poolrooms"), 0);
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(Curtain()->opacity, 1);
    Frames(1);
    EXPECT_EQ(Scene(), "LoadingScene");
  }
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GT(seen["Level 1"], 5);
  EXPECT_GT(seen["The PoolRooms"], 5);
  std::filesystem::remove(root_ / "content" / "scenes" / "The PoolRooms.json");
  for (int i = 0; i < 10; ++i) {
    engine::World::Get().Reset();
    LoadStart("Level Fun");
    Door()->EscapeLevelFun();
    EXPECT_EQ(Controller()->loadLevel, "Level 1");
  }
}

TEST_F(LevelsFixture, HubDoorSavesTheCloudWithoutAFlag) {
  LoadStart("THE HUB");
  // Removed first, so that finding the file afterwards proves that this call wrote it.
  std::filesystem::remove(engine::CloudSaveStore::FilePath());
  Door()->SendLevelEvent("THE HUB");
  EXPECT_TRUE(std::filesystem::exists(engine::CloudSaveStore::FilePath()));
}

}  // namespace
}  // namespace murk::testing
