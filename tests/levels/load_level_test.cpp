/*
 * Plays whole level changes in game time, from the start scene through a loading scene to the
 * destination, and checks what arrives and what is recorded. LoadingScene takes its destination
 * from the surviving controller and records the text "Unlocked"; LoadingScene_N takes it from the
 * stored "LevelLoad" and records the number 1 and a cloud flag. The destination must be set after
 * LoadStart(), which makes the player and controller, and before the loading scene is loaded.
 */
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/store/cloud_save_store.h"
#include "tests/levels/levels_fixture.h"

namespace murk::testing {
namespace {

// Which phrase is shown is not fixed, so any of the fixture's "Phrase 1" to "Phrase N" will do. An
// untranslated term such as "Message1" fails.
bool IsPhrase(const std::string& text) {
  for (int i = 1; i <= LoadLevel::kPhraseCount; ++i)
    if (text == "Phrase " + std::to_string(i)) return true;
  return false;
}

struct ArrivalCase {
  const char* name;
  const char* destination;
  float farClip;
  // When false, background is ignored and the camera must keep the colour it had before the
  // change.
  bool backgroundSet;
  engine::Color background;
};

class ControllerLoadTest : public LevelsFixture, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ControllerLoadTest, PhraseForFourSecondsThenTheLevelLoadsAndIsRecorded) {
  const ArrivalCase& c = GetParam();
  LoadStart();
  Controller()->loadLevel = c.destination;
  const engine::Color before = PlayerCamera()->backgroundColor;
  ASSERT_TRUE(engine::SceneManager::LoadScene("LoadingScene"));
  Frames(1);
  EXPECT_TRUE(IsPhrase(Caption())) << Caption();
  EXPECT_EQ(Curtain()->opacity, 1);
  Seconds(3.9f);
  EXPECT_EQ(Scene(), "LoadingScene");
  // Nothing may be recorded while the phrase is still up; a level counts as reached only once it
  // has loaded.
  EXPECT_FALSE(engine::PreferenceStore::HasKey(c.destination));

  bool sawProgress = false;
  // The flag is set only if some frame sees the load unfinished with progress strictly between 0
  // and 1, which a load done in one go would never show.
  ASSERT_TRUE(RunUntilSceneChanges(1, &sawProgress));
  EXPECT_TRUE(sawProgress) << "the level was not loaded in the background";
  EXPECT_EQ(Scene(), c.destination);
  EXPECT_EQ(engine::PreferenceStore::GetString(c.destination), "Unlocked");
  EXPECT_EQ(engine::PreferenceStore::GetString("LastLevel"), c.destination);
  EXPECT_FLOAT_EQ(PlayerCamera()->farClipPlane, c.farClip);
  engine::Color bg = c.backgroundSet ? c.background : before;
  engine::Color got = PlayerCamera()->backgroundColor;
  // One step of a colour byte is 1/255, about 0.0039, so a tolerance of 0.002 still catches a
  // value that is off by one.
  for (auto [want, have] : {std::pair{bg.r, got.r}, {bg.g, got.g}, {bg.b, got.b}, {bg.a, got.a}}) EXPECT_NEAR(have, want, 0.002f);
  // The fixture starts the player with this listener switched off, so the level change must have
  // turned it on.
  EXPECT_TRUE(Object("Camera")->GetComponent<engine::AudioListener>()->enabled());
  // The player and the controller came along, once each.
  EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("GameController").size(), 1u);
}

// Far clip and background are set independently: Level 1 changes only the first, The PoolRooms
// only the second and keeps the player's 60, Level 2 changes both.
INSTANTIATE_TEST_SUITE_P(
    Destinations, ControllerLoadTest,
    ::testing::Values(ArrivalCase{"LevelOne", "Level 1", 400, false, {}},
                      ArrivalCase{"PoolRooms", "The PoolRooms", LevelsFixture::kFarClip, true, {0.749f, 0.875f, 0.973f, 1}},
                      ArrivalCase{"LevelTwo", "Level 2", 400, true, {0, 0, 0, 1}}),
    [](const auto& test) { return std::string(test.param.name); });

struct StoreCase {
  const char* name;
  const char* levelLoad;  // null: nothing stored
  const char* arrives;
  // The cloud flag has its own spelling: "Poolrooms" for "The PoolRooms", "Level0" for "Level 0".
  const char* flag;
};

class StoreLoadTest : public LevelsFixture, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreLoadTest, LoadsTheStoredLevelAndSetsItsFlag) {
  const StoreCase& c = GetParam();
  LoadStart();
  if (c.levelLoad) engine::PreferenceStore::SetString("LevelLoad", c.levelLoad);
  engine::Log::ClearCapture();
  ASSERT_TRUE(engine::SceneManager::LoadScene("LoadingScene_N"));
  Seconds(4);
  // RunUntilSceneChanges compares with the scene active when it is called, so a level that had
  // arrived within the first four seconds would make this fail.
  ASSERT_TRUE(RunUntilSceneChanges(1));
  EXPECT_EQ(Scene(), c.arrives);
  EXPECT_EQ(engine::PreferenceStore::GetInt(c.arrives), 1);
  EXPECT_EQ(engine::PreferenceStore::GetString("LastLevel"), c.arrives);
  EXPECT_EQ(engine::CloudSaveStore::Get(c.flag), 1);
  EXPECT_EQ(engine::Log::Contains("savedLevel0"), std::string(c.arrives) == "Level 0");
}

// "LoadingScene_N" is a scene that exists, so checking for existence alone would let the loading
// screen load itself again; the stored name has to be a level.
INSTANTIATE_TEST_SUITE_P(Stored, StoreLoadTest,
                         ::testing::Values(StoreCase{"NothingStored", nullptr, "Level 0", "Level0"},
                                           StoreCase{"PoolRooms", "The PoolRooms", "The PoolRooms", "Poolrooms"},
                                           // A damaged or edited value is never loaded nor stored.
                                           StoreCase{"Damaged", "Lvl 7", "Level 0", "Level0"},
                                           StoreCase{"Empty", "", "Level 0", "Level0"},
                                           StoreCase{"ItselfAgain", "LoadingScene_N", "Level 0", "Level0"}),
                         [](const auto& test) { return std::string(test.param.name); });

// A destination that is no scene: the menu instead, and nothing recorded.
TEST_F(LevelsFixture, MissingDestinationRecordsNothingAndSaysSo) {
  // The fixture writes no menu scene, so the fallback needs this one to land in.
  Write("scenes/MENU.json", Json{{"scene", "MENU"}, {"objects", Json::array()}}.dump());
  LoadStart();
  Controller()->loadLevel = "Nowhere";
  engine::Log::ClearCapture();
  ASSERT_TRUE(engine::SceneManager::LoadScene("LoadingScene"));
  Seconds(5);
  EXPECT_EQ(Scene(), "MENU");
  // The menu is loaded in place of the level but must not be recorded as a level reached.
  EXPECT_FALSE(engine::PreferenceStore::HasKey("MENU"));
  EXPECT_FALSE(engine::PreferenceStore::HasKey("Nowhere"));
  EXPECT_FALSE(engine::PreferenceStore::HasKey("LastLevel"));
  EXPECT_TRUE(engine::Log::Contains("no scene 'Nowhere'"));
}

TEST_F(LevelsFixture, BrokenDestinationRecordsNothing) {
  // Replaces the fixture's good "Level 2". The file is there and parses, so a check that the scene
  // exists passes and the failure comes only when its unknown component is built.
  Write("scenes/Level 2.json", R"({"scene": "Level 2", "objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})");
  Write("scenes/MENU.json", Json{{"scene", "MENU"}, {"objects", Json::array()}}.dump());
  LoadStart();
  Controller()->loadLevel = "Level 2";
  ASSERT_TRUE(engine::SceneManager::LoadScene("LoadingScene"));
  Seconds(5);
  EXPECT_EQ(Scene(), "MENU") << "the curtain does not stay up for good";
  EXPECT_FALSE(engine::PreferenceStore::HasKey("Level 2"));
  EXPECT_FALSE(engine::PreferenceStore::HasKey("LastLevel"));
}

TEST_F(LevelsFixture, SwitchedOffPlayerIsWokenByTheLoadingScreen) {
  LoadStart();
  Object("Player")->SetActive(false);
  ASSERT_TRUE(engine::SceneManager::LoadScene("LoadingScene"));
  // No frame runs in between, so the player is woken during the scene load itself.
  EXPECT_TRUE(Object("Player")->activeSelf());
}

struct HexCase {
  const char* hex;
  engine::Color want;
};

TEST(LoadLevelColour, HexDigitsGiveRedGreenBlue) {
  // Each pair of digits is a byte over 255: BF is 191, giving 0.749, and 80 is 128, giving 0.502.
  // Lower case works too. "12" fills only red, 18/255 or 0.0706, and the missing pairs count as 0;
  // alpha is 1 throughout.
  for (const HexCase& c : {HexCase{"BFDFF8", {0.749f, 0.875f, 0.973f, 1}}, HexCase{"ff0080", {1, 0, 0.502f, 1}},
                           HexCase{"000000", {0, 0, 0, 1}}, HexCase{"12", {0.0706f, 0, 0, 1}}}) {
    engine::Color got = LoadLevel::ColorFromHex(c.hex);
    EXPECT_NEAR(got.r, c.want.r, 0.002f) << c.hex;
    EXPECT_NEAR(got.g, c.want.g, 0.002f) << c.hex;
    EXPECT_NEAR(got.b, c.want.b, 0.002f) << c.hex;
    EXPECT_EQ(got.a, 1) << c.hex;
  }
}

}  // namespace
}  // namespace murk::testing
