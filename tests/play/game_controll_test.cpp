/*
 * Covers the controller's everyday work: starting a level, settings, pause, tips, picture papers,
 * leaving with a result, mode lookups, runes and loading from scene data. Settings and results
 * travel through the preference store, so tests either fill it before the first frame or read it
 * after an exit. Scene changes and removals get a frame to take effect before they are checked.
 * Starting values are often set to something wrong on purpose, so that a check passes because the
 * controller wrote the value and not because it was there already.
 */
#include <gtest/gtest.h>

#include "engine/scene/reflection_codecs.h"
#include "engine/store/preference_store.h"
#include "tests/play/game_controll_fixture.h"
#include "tests/live_ref.h"

using murk::testing::Live;

using engine::PreferenceStore;
using engine::Time;

// ---- begin, settings and pause ----------------------------------------------------------------

TEST_F(GameControllTest, BeginRunsTimeHidesPauseAndAimsAtLevelZero) {
  // A quarter speed is set first, so the 1 read later must have been written when the controller
  // began. The pause panel starts visible for the same reason.
  Time::SetTimeScale(0.25f);
  Frames(1);
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(Shown(gc->pausePanel));
  EXPECT_EQ(gc->loadLevel, "Level 0");
  EXPECT_EQ(gc->screenDamage.Get(), health);
  EXPECT_EQ(gc->gameController.Get(), controllerObject);
  EXPECT_EQ(controllerObject->scene(), engine::World::Get().PersistentScene()) << "survives scene loads";
}

// A missing volume falls back to 1 and a missing sensitivity to half of the slider's maximum. A
// stored 0 is a real setting and not a missing one, as OnlyVolume shows by expecting silence.
struct SettingsCase {
  const char* name;
  float storedVolume, storedSensitivity;  // negative: not stored
  float volume, sensitivity;
};

class PrepareGameTest : public GameControllTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(PrepareGameTest, AppliesStoredSettingsOrTheDefaults) {
  const SettingsCase c = GetParam();
  // Stored ahead of the first frame, because that is when the controller reads them.
  if (c.storedVolume >= 0) PreferenceStore::SetFloat("Volume", c.storedVolume);
  if (c.storedSensitivity >= 0) PreferenceStore::SetFloat("Sensitivity", c.storedSensitivity);
  // 0.2 matches none of the expected volumes, so the check fails unless the controller sets the
  // volume itself.
  engine::AudioListener::volume = 0.2f;
  Frames(1);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume.value(), c.volume);
  EXPECT_FLOAT_EQ(Live(gc->volumeSlider).value, c.volume);
  EXPECT_FLOAT_EQ(Live(gc->sensitivitySlider).value, c.sensitivity);
  EXPECT_FLOAT_EQ(player->mouseSensetivity, c.sensitivity);
}

INSTANTIATE_TEST_SUITE_P(Settings, PrepareGameTest,
                         ::testing::Values(SettingsCase{"NoneStored", -1, -1, 1.f, 5.f},  // half of the slider's 10
                                           SettingsCase{"BothStored", 0.3f, 7.5f, 0.3f, 7.5f},
                                           SettingsCase{"OnlyVolume", 0.f, -1, 0.f, 5.f},
                                           SettingsCase{"OnlySensitivity", -1, 1.5f, 1.f, 1.5f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameControllTest, AppliedSettingsFromThePausePanelSurviveARestart) {
  Frames(1);
  gc->PauseGame();
  Live(gc->volumeSlider).SetValue(0.4f);
  Live(gc->sensitivitySlider).SetValue(2.f);
  gc->ConfigureApply();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume.value(), 0.4f);
  EXPECT_FLOAT_EQ(player->mouseSensetivity, 2.f);
  // PauseGame toggles, so this second call resumes the game.
  gc->PauseGame();
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FLOAT_EQ(engine::AudioListener::volume.value(), 0.4f) << "resuming keeps the applied volume";

  PreferenceStore::Save();  // as quitting does
  PreferenceStore::Reload();
  // The live values are spoiled first, so the 0.4 and 2 seen afterwards must come from the
  // reloaded store.
  engine::AudioListener::volume = 1.f;
  player->mouseSensetivity = 0;
  gc->PrepareGame();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume.value(), 0.4f);
  EXPECT_FLOAT_EQ(player->mouseSensetivity, 2.f);
  EXPECT_FLOAT_EQ(Live(gc->sensitivitySlider).value, 2.f);
}

TEST_F(GameControllTest, PauseButtonTogglesPauseTimeAudioAndTheLock) {
  Frames(1);
  engine::Input::PressButton("Pause");
  Frames(1);
  EXPECT_TRUE(gc->pause);
  EXPECT_TRUE(Shown(gc->pausePanel));
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(engine::AudioListener::pause);
  EXPECT_TRUE(player->locked);

  Frames(2);
  EXPECT_TRUE(gc->pause) << "a held or released button does not toggle again";
  engine::Input::PressButton("Pause");
  Frames(1);
  EXPECT_FALSE(gc->pause);
  EXPECT_FALSE(Shown(gc->pausePanel));
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(engine::AudioListener::pause);
  EXPECT_FALSE(player->locked);
}

TEST_F(GameControllTest, ReturnMenuForcesRunningAndRemovesThePlayerController) {
  Frames(1);
  // Pausing first gives ReturnMenu something to undo: the panel, the stopped time, the silenced
  // audio and the lock.
  gc->PauseGame();
  gc->ReturnMenu();
  EXPECT_FALSE(gc->pause);
  EXPECT_FALSE(Shown(gc->pausePanel));
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(engine::AudioListener::pause);
  EXPECT_FALSE(player->locked);
  // The player component is still read just above; its removal is checked after a frame has
  // passed.
  Frames(1);
  EXPECT_EQ(playerObject->GetComponent<PlayerController>(), nullptr);
  EXPECT_NE(engine::GameObject::FindWithTag("Player"), nullptr) << "the object itself stays";
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LoadingScene") << "no scene change by itself";
}

TEST_F(GameControllTest, MenuReturnDestroysPlayerAndControllerAndLoadsTheMenu) {
  Frames(1);
  gc->GameOver();
  gc->MenuReturn();
  // The scene load and the destruction get a frame to take effect. After that the fixture's
  // pointers to both objects must not be used, hence the lookups by tag.
  Frames(1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MENU");
  EXPECT_EQ(engine::GameObject::FindWithTag("Player"), nullptr);
  EXPECT_EQ(engine::GameObject::FindWithTag("GameController"), nullptr);
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(GameControllTest, LevelLoaderLoadsTheLoadingScene) {
  // The fixture already stands in LoadingScene, so the test moves to another scene first;
  // otherwise the last check would pass without any load.
  Write("scenes/Hub.json", R"({"scene": "Hub", "objects": []})");
  ASSERT_TRUE(engine::SceneManager::LoadScene("Hub"));
  Frames(1);
  gc->LevelLoader();
  Frames(1);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LoadingScene");
}

// ---- tips -------------------------------------------------------------------------------------

TEST_F(GameControllTest, ATipStaysForItsTimeThenClears) {
  // The arguments 3 and 1 given to ShowTip do not change the duration: the 2 s set here decide,
  // with checks at 1.9 s and 2.1 s.
  gc->m_TipShowTime = 2;
  Frames(1);
  gc->tipToShow = "Find the exit";
  gc->ShowTip(3, 1);
  EXPECT_TRUE(Live(gc->m_TipText).gameObject()->activeSelf());
  EXPECT_EQ(Live(gc->m_TipText).text, "Find the exit");
  Seconds(1.9);
  EXPECT_EQ(Live(gc->m_TipText).text, "Find the exit");
  Seconds(0.2);
  EXPECT_EQ(Live(gc->m_TipText).text, "");
  EXPECT_FALSE(Live(gc->m_TipText).gameObject()->activeSelf());
}

TEST_F(GameControllTest, TheNewestTipStaysAFullShowTime) {
  // At 5 s per tip, the first would hide at 5 s and the second, shown at 1 s, at 6 s. The checks
  // at 5.5 s and 6.1 s lie on both sides of the second deadline, so a hide left over from the
  // first tip would be noticed.
  gc->m_TipShowTime = 5;
  Frames(1);
  gc->tipToShow = "first";
  gc->ShowTip();
  Seconds(1);
  gc->tipToShow = "second";
  gc->ShowTip(0, 0);
  Seconds(4.5);  // 5.5 s after the first tip: its hide must not fire
  EXPECT_TRUE(Live(gc->m_TipText).gameObject()->activeSelf());
  EXPECT_EQ(Live(gc->m_TipText).text, "second");
  Seconds(0.6);
  EXPECT_FALSE(Live(gc->m_TipText).gameObject()->activeSelf());
  EXPECT_EQ(Live(gc->m_TipText).text, "");
}

TEST_F(GameControllTest, TipTimeStopsWhilePaused) {
  gc->m_TipShowTime = 1;
  Frames(1);
  gc->tipToShow = "hold";
  gc->ShowTip();
  // Pausing sets the time scale to 0, so three seconds of frames use up nothing of the 1 s tip.
  // After resuming, 1.1 s is enough to clear it.
  gc->PauseGame();
  Seconds(3);
  EXPECT_EQ(Live(gc->m_TipText).text, "hold");
  gc->PauseGame();
  Seconds(1.1);
  EXPECT_EQ(Live(gc->m_TipText).text, "");
}

// ---- picture papers ---------------------------------------------------------------------------

TEST_F(GameControllTest, PaperPicturesCountTowardsTheGoal) {
  gc->m_needPicturesCount = 8;
  auto* anim = engine::GameObject::Create("PapersUI")->AddComponent<engine::AnimationPlayer>();
  engine::AnimationClip added;
  added.name = "PaperAdded";
  anim->AddClip(added);
  gc->m_paperPicturesAnimationUI = anim;
  gc->m_addPaperPictureAnimation = "PaperAdded";
  Frames(1);
  // Each call raises the count by one and the text shows it against the goal, so three calls with
  // a goal of 8 read 3/8.
  for (int i = 0; i < 3; ++i) gc->AddPaperPicture();
  EXPECT_EQ(gc->m_currenPicturestCount, 3);
  EXPECT_EQ(Live(gc->m_currentPapersCountText).text, "3/8");
  EXPECT_TRUE(anim->IsPlaying("PaperAdded"));

  // Changing the icon is separate from counting: it shows the sprite held in m_nextPicture.
  gc->m_nextPicture = {"paper_3"};
  gc->ChangePaperPictureIcon();
  EXPECT_EQ(Live(gc->m_currentPicture).sprite.name, "paper_3");
}

// ---- leaving with a result --------------------------------------------------------------------

struct ExitCase {
  // Type 1 pays 100 experience per picture and type 2 pays 250, times the multiplier: three
  // pictures of type 1 at 1 give 300. The product is then rounded to a whole number.
  int type;
  int pictures;
  float multiplier;
  int expectedXp;
};

class MainMenuExitTest : public GameControllTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(MainMenuExitTest, StoresTheResultAndLoadsTheLoadingScene) {
  const ExitCase c = GetParam();
  Frames(1);
  gc->m_currenPicturestCount = c.pictures;
  gc->m_gameHadrnesMultip = c.multiplier;
  gc->MainMenuExit(c.type);
  Frames(1);
  EXPECT_EQ(PreferenceStore::GetInt("ReturnFromGame"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("CollectedPictures"), c.pictures);
  // The default of -1 separates a missing key from a stored 0, which the case without pictures
  // expects.
  EXPECT_EQ(PreferenceStore::GetInt("PLUS_XP", -1), c.expectedXp);
  EXPECT_EQ(PreferenceStore::GetString("GameLevel"), "MENU");
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LoadingScene_1");
}

INSTANTIATE_TEST_SUITE_P(Experience, MainMenuExitTest,
                         ::testing::Values(ExitCase{2, 3, 1.5f, 1125},   // 750 x 1.5
                                           ExitCase{1, 1, 0.5f, 50},
                                           ExitCase{1, 1, 0.625f, 62},   // 62.5: half to even
                                           ExitCase{1, 1, 0.635f, 64},   // 63.5 in float: half to even
                                           ExitCase{1, 3, 1.f, 300},
                                           ExitCase{2, 0, 2.f, 0}));

TEST_F(GameControllTest, MainMenuExitZeroWritesOnlyTheMenuScene) {
  Frames(1);
  // Type 0 leaves without a result: four pictures are held, yet neither a count nor experience is
  // stored, while the menu is still written as the target and the loading scene loaded.
  gc->m_currenPicturestCount = 4;
  gc->MainMenuExit(0);
  Frames(1);
  EXPECT_FALSE(PreferenceStore::HasKey("ReturnFromGame"));
  EXPECT_FALSE(PreferenceStore::HasKey("CollectedPictures"));
  EXPECT_FALSE(PreferenceStore::HasKey("PLUS_XP"));
  EXPECT_EQ(PreferenceStore::GetString("GameLevel"), "MENU");
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LoadingScene_1");
}

TEST_F(GameControllTest, MainMenuExitWithAnotherTypeDoesNothing) {
  Frames(1);
  // The two values just outside the accepted types 0 to 2.
  for (int type : {-1, 3}) gc->MainMenuExit(type);
  Frames(1);
  EXPECT_FALSE(PreferenceStore::HasKey("GameLevel"));
  EXPECT_FALSE(PreferenceStore::HasKey("PLUS_XP"));
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LoadingScene");
}

TEST_F(GameControllTest, ExperienceOfAHugeCountSaturatesInsteadOfWrapping) {
  Frames(1);
  // Two billion pictures at 250 each would give 500 billion, far above the largest 32-bit int, so
  // the stored value must stop at that limit.
  gc->m_currenPicturestCount = 2000000000;
  gc->m_gameHadrnesMultip = 1;
  gc->MainMenuExit(2);
  EXPECT_EQ(PreferenceStore::GetInt("PLUS_XP"), 2147483647);
}

// ---- mode records -----------------------------------------------------------------------------

TEST_F(GameControllTest, ModeLookupsGiveTheFirstMatchingIndexOrMinusOne) {
  // Enemy id 4 sits at indexes 0 and 2, so the lookup must return the first. The difficulty ids
  // are one higher, 5, 8 and 5; asking them for 4 gives -1, which shows that the two lists are not
  // mixed up.
  for (int id : {4, 7, 4}) {
    EnemyModes m;
    m.m_enemyModeId = id;
    gc->m_enemyModes.push_back(m);
    DifficultyModes d;
    d.m_DifficultyModeId = id + 1;
    gc->m_difficultyModes.push_back(d);
  }
  EXPECT_EQ(gc->GetEnemyModeById(4), 0);
  EXPECT_EQ(gc->GetEnemyModeById(7), 1);
  EXPECT_EQ(gc->GetEnemyModeById(5), -1);
  EXPECT_EQ(gc->GetDifficultyModeById(8), 1);
  EXPECT_EQ(gc->GetDifficultyModeById(4), -1);
}

// ---- runes ------------------------------------------------------------------------------------

TEST_F(GameControllTest, RunesBoostBatteryRunSpeedAndStaminaEachTime) {
  Frames(1);
  // Maximum battery and stamina grow by a tenth and both are refilled to the new maximum, so 20 of
  // 100 becomes 110 of 110. Run speed grows by 15 percent, from 6 to 6.9. A second call builds on
  // the raised values: 110 becomes 121.
  player->m_maxBattery = 100;
  player->m_battery = 20;
  player->runSpeed = 6;
  player->m_maxStamina = 50;
  player->m_stamina = 10;
  gc->ActivateRunes();
  EXPECT_FLOAT_EQ(player->m_maxBattery, 110);
  EXPECT_FLOAT_EQ(player->m_battery, 110);
  EXPECT_FLOAT_EQ(player->runSpeed, 6.9f);
  EXPECT_FLOAT_EQ(player->m_maxStamina, 55);
  EXPECT_FLOAT_EQ(player->m_stamina, 55);
  gc->ActivateRunes();
  EXPECT_FLOAT_EQ(player->m_maxBattery, 121);
  EXPECT_FLOAT_EQ(player->runSpeed, 6.9f * 1.15f);
}

// ---- as scene data ----------------------------------------------------------------------------

TEST_F(GameControllTest, ALevelsControllerIsWrittenAsSceneDataAndCalledByName) {
  // References in scene data are object names. "Tip" resolves to the Text on that object and
  // "Stalker" to its Enemy, which is named in both the enemy list and the mode, so the two must
  // end up at the same component.
  Write("scenes/Office.json", R"({"scene": "Office", "objects": [
    {"name": "Tip", "components": [{"type": "Text"}]},
    {"name": "Cam", "active": false},
    {"name": "Stalker", "components": [{"type": "Enemy"}]},
    {"name": "Hub", "tag": "GameController", "components": [{"type": "GameControll",
      "m_TipText": "Tip", "m_TipShowTime": 4, "tipToShow": "Look behind you",
      "m_videcams": [{"m_camera": "Cam", "m_cameraRoonName": "Pool"}],
      "enemy": ["Stalker"],
      "m_enemyModes": [{"name": "Stalkers", "m_enemyModeId": 3, "m_enemys": ["Stalker"]}],
      "m_difficultyModes": [{"name": "Hard", "m_DifficultyModeId": 2, "m_XP_Multiplayer": 1.5,
                             "m_enemyFOV": [0, 60]}]}]}]})");
  ASSERT_TRUE(engine::SceneManager::LoadScene("Office")) << engine::SceneManager::LastErrors().size();
  // Found by object name, because the fixture gives its own controller the same tag.
  auto* hub = engine::GameObject::Find("Hub")->GetComponent<GameControll>();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->m_videcams.at(0).m_cameraRoonName, "Pool");
  EXPECT_EQ(hub->m_enemyModes.at(0).m_enemys.at(0).Get(), hub->enemy.at(0).Get());
  EXPECT_FLOAT_EQ(hub->m_difficultyModes.at(0).m_enemyFOV.y, 60);

  std::string error;
  engine::Json result;
  ASSERT_TRUE(engine::CallOperation(hub, "ShowTip", {}, false, nullptr, error)) << error;
  EXPECT_EQ(Live(hub->m_TipText).text, "Look behind you");
  // The result 0 is the index of the entry whose id is 2, not the id.
  ASSERT_TRUE(engine::CallOperation(hub, "GetDifficultyModeById", {engine::Json(2), nullptr}, true, &result, error))
      << error;
  EXPECT_EQ(result, 0);
  // The number 4 is converted to the eye-pill effect, recognised by the pill count going to 1.
  ASSERT_TRUE(engine::CallOperation(hub, "SetEffect", {engine::Json(4), nullptr}, true, nullptr, error)) << error;
  EXPECT_EQ(hub->m_eyesCount, 1);
}

// Needs no world or controller: the codec alone turns a name or a number into the enum and writes
// it back as a name. An unknown name makes Read return false.
TEST(PicturePaperEffectTest, EffectsReadByNameOrNumberFromSceneData) {
  using E = PicturePaperEffect::effectType;
  E e = PicturePaperEffect::Null;
  std::string error;
  ASSERT_TRUE(engine::Codec<E>::Read(engine::Json("RandomBad"), e, nullptr, error)) << error;
  EXPECT_EQ(e, PicturePaperEffect::RandomBad);
  ASSERT_TRUE(engine::Codec<E>::Read(engine::Json(5), e, nullptr, error)) << error;
  EXPECT_EQ(e, PicturePaperEffect::Random);
  EXPECT_EQ(engine::Codec<E>::Write(PicturePaperEffect::UnlimitedStamina, nullptr), "UnlimitedStamina");
  EXPECT_FALSE(engine::Codec<E>::Read(engine::Json("Sleep"), e, nullptr, error));
}
