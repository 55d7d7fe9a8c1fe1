/*
 * Checks periodic saving, the flags carried between scenes, the gem label and the choice of level
 * when a game starts. The first tests use a bare world and drive time or visibility directly. The
 * last group loads a real level, sets the flags on a SaveVariables object and then creates a
 * SaveSystem, which acts partly at creation and partly on the first frame. Flags and stored
 * preferences therefore have to be in place before the SaveSystem exists.
 */
#include <gtest/gtest.h>

#include "core/tags.h"
#include "engine/scene/world.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "progression/auto_save.h"
#include "progression/get_current_gems.h"
#include "progression/save_system.h"
#include "progression/save_variables.h"
#include "tests/levels/levels_fixture.h"
#include "tests/live_ref.h"
#include "tests/world_store_fixture.h"

using murk::testing::Live;

using engine::CloudSaveStore;
using engine::GameObject;
using engine::Log;

namespace {

// Counts the captured lines that equal the text exactly, so that repeated saves can be told apart
// from one.
int Count(const std::string& line) {
  int n = 0;
  for (const engine::LogEntry& e : Log::Captured()) n += e.text == line;
  return n;
}

class ProgressionStoreTest : public murk::testing::WorldStoreTest {
 protected:
  // Frames of a quarter second of real time each.
  static void Run(double seconds) { RunFor(seconds, 0.25f); }
};

// A stretch of paused time followed by played time, and the number of saves expected from all
// objects together.
struct AutoSaveCase {
  const char* name;
  int objects;
  double pausedFirst;  // seconds with the time scale at 0, before playing
  double played;       // game seconds afterwards
  int saves;
};

class AutoSaveTest : public ProgressionStoreTest, public ::testing::WithParamInterface<AutoSaveCase> {};

// The loops are created first and then live through the pause, so any paused second they counted
// would bring a save too early. With 300 s paused and 239 s played, 539 s of real time pass
// without a save. The period is 240 s: 725 s hold ticks at 240, 480 and 720, and two objects over
// 481 s make 2 * 2 = 4.
TEST_P(AutoSaveTest, SavesEveryFourMinutesOfGameTime) {
  const AutoSaveCase& c = GetParam();
  for (int i = 0; i < c.objects; ++i) GameObject::Create("AutoSave")->AddComponent<AutoSave>();
  CloudSaveStore::Set("Gold", 50);  // changed and not yet saved
  engine::Time::SetTimeScale(0);
  Run(c.pausedFirst);
  engine::Time::SetTimeScale(1);
  Run(c.played);
  EXPECT_EQ(Count("Auto saved"), c.saves);
  // The gold was changed without saving, so it reaches the saved data only through an auto save.
  EXPECT_EQ(Saved("Gold"), c.saves > 0 ? 50 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Periods, AutoSaveTest,
    ::testing::Values(AutoSaveCase{"BeforeTheFirstTick", 1, 0, 239, 0}, AutoSaveCase{"FirstTick", 1, 0, 241, 1},
                      AutoSaveCase{"ThreeTicks", 1, 0, 725, 3},
                      AutoSaveCase{"PausedTimeDoesNotCount", 1, 300, 239, 0},
                      AutoSaveCase{"PausedThenPlayed", 1, 300, 241, 1},
                      AutoSaveCase{"EachObjectKeepsItsOwnLoop", 2, 0, 241, 2},
                      AutoSaveCase{"TwoObjectsTwoPeriods", 2, 0, 481, 4}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ProgressionStoreTest, TheAutoSaveSurvivesSceneChanges) {
  AutoSave* save = GameObject::Create("AutoSave")->AddComponent<AutoSave>();
  EXPECT_EQ(save->gameObject()->scene(), engine::World::Get().PersistentScene());
}

// The flags must outlive the scene in which they were set. A second object therefore removes
// itself at once, and the instance still holds newGame from the first.
TEST_F(ProgressionStoreTest, OneSaveVariablesPerRunAndACopyDestroysItself) {
  GameObject* first = GameObject::Create("SaveVar");
  auto* vars = first->AddComponent<SaveVariables>();
  vars->newGame = true;
  EXPECT_EQ(SaveVariables::_instance.Get(), vars);
  EXPECT_EQ(first->scene(), engine::World::Get().PersistentScene());

  GameObject::Create("SaveVarCopy")->AddComponent<SaveVariables>();
  EXPECT_EQ(GameObject::Find("SaveVarCopy"), nullptr);
  EXPECT_EQ(SaveVariables::_instance.Get(), vars);
  EXPECT_TRUE(Live(SaveVariables::_instance).newGame);
}

TEST_F(ProgressionStoreTest, TheGemLabelShowsTheBalanceEachTimeItBecomesVisible) {
  GameObject* label = GameObject::Create("GemLabel");
  // Hidden before the component is added, so textGems is assigned before the first showing reads
  // the balance. The text changes inside SetActive, with no frame needed.
  label->SetActive(false);
  auto* text = label->AddComponent<engine::Text>();
  label->AddComponent<GetCurrentGems>()->textGems = text;
  CloudSaveStore::Set("Gems", 7);
  label->SetActive(true);
  EXPECT_EQ(text->text, "7");
  CloudSaveStore::Set("Gems", 1234);
  EXPECT_EQ(text->text, "7") << "the label is read when it shows, not every frame";
  label->SetActive(false);
  label->SetActive(true);
  EXPECT_EQ(text->text, "1234");
}

}  // namespace

namespace murk::testing {
namespace {

// The two flags and the stored level, with the scene and target level expected one frame after the
// SaveSystem is created.
struct StartCase {
  const char* name;
  bool skipIntro, newGame;
  const char* lastLevel;  // the stored "LastLevel", or null
  const char* scene;      // the scene after the first frame
  const char* loadLevel;  // the controller's loadLevel then
  bool warned;
};

class SaveSystemTest : public LevelsFixture, public ::testing::WithParamInterface<StartCase> {
 protected:
  void TearDown() override {
    // The static reference outlives a test, so it is cleared to let the next case register its own
    // flags.
    SaveVariables::_instance.Reset();
    LevelsFixture::TearDown();
  }
};

// Both flags together start a new game at Level 0 and ignore the stored level. Neither flag
// continues at the stored level. With only one set, the game plays on in the current scene and
// loadLevel is not written.
TEST_P(SaveSystemTest, TheFlagsDecideWhereTheLevelGoes) {
  const StartCase& c = GetParam();
  LoadStart();
  const std::string start = Scene();
  if (c.lastLevel) engine::PreferenceStore::SetString("LastLevel", c.lastLevel);
  // A marker that no case loads, so a row that still finds it proves the controller was left
  // alone.
  Controller()->loadLevel = "untouched";
  auto* runner = Object("Player")->GetComponent<PlayerController>();
  const float runSpeed = runner->runSpeed;
  // The curtain is hidden and the log cleared so that the title and the warnings seen later can
  // only come from what follows.
  Curtain()->gameObject()->SetActive(false);
  Log::ClearCapture();

  GameObject* varsObject = GameObject::Create("SaveVar");
  varsObject->tag = Tags::SaveVar;
  auto* vars = varsObject->AddComponent<SaveVariables>();
  vars->skipIntro = c.skipIntro;
  vars->newGame = c.newGame;
  // Creation applies the boosts and shows the title straight away, but the change of scene waits
  // for the first frame.
  GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
  EXPECT_FLOAT_EQ(runner->runSpeed, runSpeed * 1.15f) << "the permanent boosts apply when the level starts";
  EXPECT_TRUE(Curtain()->gameObject()->activeSelf()) << "the level title shows";
  EXPECT_EQ(Scene(), start) << "nothing moves before the first frame";

  Frames(1);
  // An empty expected name means that the starting scene is still loaded.
  EXPECT_EQ(Scene(), std::string(c.scene).empty() ? start : c.scene);
  EXPECT_EQ(Controller()->loadLevel, c.loadLevel);
  EXPECT_EQ(Log::Count(engine::LogLevel::Warning) > 0, c.warned);
}

// A stored level that is absent, empty or not accepted, such as Level 7, falls back to Level 0
// with a warning. A new game reaches the same level without one.
INSTANTIATE_TEST_SUITE_P(
    Flags, SaveSystemTest,
    ::testing::Values(StartCase{"NewGameSkippingTheIntro", true, true, "Level 2", "LoadingScene", "Level 0", false},
                      StartCase{"ContinueAtTheLastLevel", false, false, "Level 2", "LoadingScene", "Level 2", false},
                      StartCase{"ContinueWithNothingStored", false, false, nullptr, "LoadingScene", "Level 0", true},
                      StartCase{"ContinueWithAnEmptyName", false, false, "", "LoadingScene", "Level 0", true},
                      StartCase{"ContinueToADamagedName", false, false, "Level 7", "LoadingScene", "Level 0", true},
                      StartCase{"OnlySkipIntroPlaysOn", true, false, "Level 2", "", "untouched", false},
                      StartCase{"OnlyNewGamePlaysOn", false, true, "Level 2", "", "untouched", false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace murk::testing
