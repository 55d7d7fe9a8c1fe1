// The XP chooser of level, monster mode and difficulty: moving through the entries, the locks
// from their stored keys, buying an entry with XP, and starting what was chosen.
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "menus/main_menu.h"
#include "tests/live_ref.h"
#include "tests/engine/scene/content_fixture.h"

using engine::GameObject;
using engine::Json;
using engine::PreferenceStore;
using murk::testing::Live;

namespace {

// The menu reads its stored keys while it is being set up, so a test that needs a lock key or
// other save in place writes it before calling Menu().
class ChooserTest : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    // These are the three scenes the levels below point to, plus the loading scene. They hold no
    // objects; a start only has to find them by name.
    for (const char* scene : {"Level 1", "Level 2", "LoadingScene_N", "Underhalls_HOUSE"})
      Write(std::string("scenes/") + scene + ".json", Json{{"scene", scene}, {"objects", Json::array()}}.dump());
  }
  static engine::Text* Label(const char* name) { return GameObject::Create(name)->AddComponent<engine::Text>(); }
  static GameObject* Hidden(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go;
  }
  // Builds a menu of three levels, two monster modes and three difficulties. The object stays
  // switched off until its fields are filled, because the menu sets itself up inside
  // SetActive(true): tests read its labels right afterwards without running a frame. The XP is
  // stored first for the same reason.
  MainMenu* Menu(int xp) {
    PreferenceStore::SetInt("XP", xp);
    GameObject* go = Hidden("Menu");
    auto* m = go->AddComponent<MainMenu>();
    m->m_levels = {Level("The house", "Underhalls_HOUSE", false, 0), Level("Offices", "Level 1", false, 0),
                   Level("Tunnels", "Level 2", true, 300)};
    // The second mode has id 3 at index 1, so a key or value built from the index instead of the
    // id would show up as a wrong "Enemy1LockState" or EnemyMode 1.
    m->m_enemys = {Enemy("Hunters", 0, false, 0), Enemy("Stalkers", 3, true, 200)};
    m->m_difficults = {Difficulty("Easy", 0), Difficulty("Medium", 1), Difficulty("Hard", 2)};
    m->m_playButton = GameObject::Create("Play")->AddComponent<engine::Button>();
    m->m_lockImageObject = GameObject::Create("Lock");
    // The buy icons, the two "not enough" notes and the setup window start hidden, so finding one
    // active later means the menu switched it on.
    m->m_buyLevelIconGO = Hidden("BuyLevel");
    m->m_buyEnemyIconGO = Hidden("BuyEnemy");
    m->m_level_NotEnoughXP = Hidden("LevelNotEnough");
    m->m_enemy_NotEnoughXP = Hidden("EnemyNotEnough");
    m->m_setupGameWindow = Hidden("Setup");
    m->m_xp_text = Label("Xp");
    m->m_levelNameText = Label("LevelName");
    m->m_levelPriceText = Label("LevelPrice");
    m->m_enemyNameText = Label("EnemyName");
    m->m_difficultNameText = Label("DifficultyName");
    go->SetActive(true);
    return m;
  }
  LevelSetup Level(const char* name, const char* scene, bool locked, int price) {
    LevelSetup l;
    l.name = name;
    l.m_sceneName = scene;
    l.m_lockByDefault = locked;
    l.m_price = price;
    // The preview starts hidden, so the chooser itself has to show the one that belongs to the
    // selected level.
    l.m_levelShowObject = Hidden((std::string("Preview ") + name).c_str());
    return l;
  }
  static EnemySetup Enemy(const char* name, int id, bool locked, int price) {
    EnemySetup e;
    e.name = name;
    e.m_enemyModeId = id;
    e.m_lockByDefault = locked;
    e.m_price = price;
    return e;
  }
  static DifficultSetup Difficulty(const char* name, int id) {
    DifficultSetup d;
    d.name = name;
    d.m_difficultId = id;
    return d;
  }
  // Both signs must agree: the play button reacts and the lock picture is gone. A menu that
  // updated just one of them counts as not playable.
  static bool Playable(MainMenu* m) { return Live(m->m_playButton).interactable && !Live(m->m_lockImageObject).activeSelf(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(1 / 60.f);
  }
};

// Three entries and three steps forward tell stopping from wrapping: a chooser that wrapped would
// be back at index 0, while this one stays at 2. The step of -1 from the first entry checks the
// lower end.
TEST_F(ChooserTest, TheChoosersStopAtTheirEndsAndShowTheEntry) {
  MainMenu* m = Menu(0);
  EXPECT_EQ(Live(m->m_levelNameText).text, "The house");
  EXPECT_TRUE(Live(m->m_levels[0].m_levelShowObject).activeSelf());
  m->ChangeLevel(-1);
  EXPECT_EQ(m->levelID, 0);
  m->ChangeLevel(1);
  m->ChangeLevel(1);
  m->ChangeLevel(1);  // the last one stays
  EXPECT_EQ(m->levelID, 2);
  EXPECT_EQ(Live(m->m_levelNameText).text, "Tunnels");
  // Both previews passed on the way must be off again, otherwise several levels would be shown at
  // once.
  EXPECT_FALSE(Live(m->m_levels[0].m_levelShowObject).activeSelf());
  EXPECT_FALSE(Live(m->m_levels[1].m_levelShowObject).activeSelf());
  EXPECT_TRUE(Live(m->m_levels[2].m_levelShowObject).activeSelf());
  EXPECT_EQ(Live(m->m_levelPriceText).text, "300");
  // The same end check for the difficulties: Easy, Medium, Hard, and the third step stays on Hard.
  m->ChangeDifficulty(1);
  m->ChangeDifficulty(1);
  m->ChangeDifficulty(1);
  EXPECT_EQ(Live(m->m_difficultNameText).text, "Hard");
  m->ChangeEnemy(1);
  EXPECT_EQ(Live(m->m_enemyNameText).text, "Stalkers");
}

TEST_F(ChooserTest, ALockedEntryCannotBeStarted) {
  MainMenu* m = Menu(0);
  EXPECT_TRUE(Playable(m));
  // Two steps lead to "Tunnels", the one level that is locked by default. No lock key is stored,
  // so the default decides.
  m->ChangeLevel(1);
  m->ChangeLevel(1);
  EXPECT_TRUE(m->m_selectedLevelIsLocked);
  EXPECT_TRUE(Live(m->m_buyLevelIconGO).activeSelf());
  EXPECT_FALSE(Playable(m));
  // The name is taken before the attempt, so the check below holds whatever scene the fixture
  // starts in.
  std::string scene = engine::SceneManager::ActiveSceneName();
  m->StartGame();
  // Frames are run so that a wrongly requested load would have time to happen before the scene
  // name is compared.
  Frames(2);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), scene);
  // The refusal has to come before anything is written: a stored GameLevel would mean the choice
  // was saved although the start was denied.
  EXPECT_FALSE(PreferenceStore::HasKey("GameLevel"));
}

// A stored 1 means open and 0 means locked. With the key absent the entry's own default applies,
// and "Level 1" is open by default.
struct LockKeyCase {
  const char* name;
  int stored;  // the lock key of "Level 1"; -1: absent
  bool locked;
};
class LockKeyTest : public ChooserTest, public ::testing::WithParamInterface<LockKeyCase> {};

// A value other than 0 and 1 leaves the flag as the last refresh left it (here: unlocked).
TEST_P(LockKeyTest, TheStoredLockKeyDecides) {
  // The key is the scene name followed by "LockState", not the displayed name "Offices".
  if (GetParam().stored >= 0) PreferenceStore::SetInt("Level 1LockState", GetParam().stored);
  MainMenu* m = Menu(0);
  m->ChangeLevel(1);
  EXPECT_EQ(m->m_selectedLevelIsLocked, GetParam().locked);
  EXPECT_EQ(Playable(m), !GetParam().locked);
}

INSTANTIATE_TEST_SUITE_P(Keys, LockKeyTest,
                         ::testing::Values(LockKeyCase{"Absent", -1, false}, LockKeyCase{"Unlocked", 1, false},
                                           LockKeyCase{"Locked", 0, true}, LockKeyCase{"Other", 2, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Mode 1 buys the selected level and mode 2 the selected monster mode. xpAfter is the balance
// expected after the attempt, unchanged when it is refused.
struct BuyCase {
  const char* name;
  int mode, xp;
  bool bought;
  int xpAfter;
};
class BuyModeTest : public ChooserTest, public ::testing::WithParamInterface<BuyCase> {};

// The price may use up the whole balance: 300 XP buys the level for 300 and leaves 0, while 299 is
// refused and stays 299. For the monsters, 250 - 200 leaves 50.
TEST_P(BuyModeTest, XpUnlocksAnEntryAtItsExactPrice) {
  const BuyCase& c = GetParam();
  MainMenu* m = Menu(c.xp);
  // The level chooser moves to the locked "Tunnels" in the monster cases too, so buying with mode
  // 2 happens while both selected entries are locked.
  for (int i = 0; i < 2; ++i) m->ChangeLevel(1);
  if (c.mode == 2) m->ChangeEnemy(1);
  m->BuyMode(c.mode);
  const std::string key = c.mode == 1 ? "Level 2LockState" : "Enemy3LockState";
  // The fallback of -1 tells an absent key from a stored 0: a refused purchase must not write the
  // key at all.
  EXPECT_EQ(PreferenceStore::GetInt(key, -1), c.bought ? 1 : -1);
  EXPECT_EQ(PreferenceStore::GetInt("XP"), c.xpAfter);
  EXPECT_EQ(Live(m->m_xp_text).text, std::to_string(c.xpAfter) + " XP");
  // A refusal shows the note of the matching kind and leaves the setup window closed; a purchase
  // does the opposite.
  GameObject* notEnough = c.mode == 1 ? m->m_level_NotEnoughXP.Get() : m->m_enemy_NotEnoughXP.Get();
  EXPECT_EQ(notEnough->activeSelf(), !c.bought);
  EXPECT_EQ(Live(m->m_setupGameWindow).activeSelf(), c.bought);
  // In the refused cases this is a second refusal, which must cost nothing either.
  m->BuyMode(c.mode);  // an open entry is not bought twice
  EXPECT_EQ(PreferenceStore::GetInt("XP"), c.xpAfter);
}

INSTANTIATE_TEST_SUITE_P(Prices, BuyModeTest,
                         ::testing::Values(BuyCase{"LevelAtThePrice", 1, 300, true, 0},
                                           BuyCase{"LevelOneShort", 1, 299, false, 299},
                                           BuyCase{"MonstersAtThePrice", 2, 250, true, 50},
                                           BuyCase{"MonstersOneShort", 2, 199, false, 199}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ChooserTest, StartStoresTheChoiceAndGoesThroughTheLoadingScene) {
  // 500 XP covers exactly both purchases, 300 for the level and 200 for the monsters, so neither
  // lock is left to stop the start.
  MainMenu* m = Menu(500);
  m->ChangeLevel(1);
  m->ChangeLevel(1);
  m->BuyMode(1);
  m->ChangeEnemy(1);
  m->BuyMode(2);
  m->ChangeDifficulty(1);
  m->ChangeDifficulty(1);
  m->StartGame();
  Frames(4);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LoadingScene_N");
  EXPECT_EQ(PreferenceStore::GetString("GameLevel"), "Level 2");
  // The loading scene is the active one, and LevelLoad names the level it is to go on to.
  EXPECT_EQ(PreferenceStore::GetString("LevelLoad"), "Level 2");
  EXPECT_EQ(PreferenceStore::GetInt("EnemyMode"), 3);
  // The difficulty is stored twice, as its id under GameDifficulty and as its name under
  // Difficulty.
  EXPECT_EQ(PreferenceStore::GetInt("GameDifficulty"), 2);
  EXPECT_EQ(PreferenceStore::GetString("Difficulty"), "Hard");
}

// The first entry is selected from the start and its scene is the house. Unlike "Level 2", it
// becomes the active scene without LoadingScene_N in between.
TEST_F(ChooserTest, TheHouseIsLoadedDirectly) {
  MainMenu* m = Menu(0);
  m->StartGame();
  Frames(4);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Underhalls_HOUSE");
}

TEST_F(ChooserTest, ClearingTheSavesForgetsEveryKey) {
  PreferenceStore::SetInt("SessionCount", 4);
  PreferenceStore::SetFloat("Volume", 0.3f);
  PreferenceStore::SetInt("Level 2LockState", 1);
  MainMenu* m = Menu(900);
  m->ClearAllSaves();
  // The XP held by the menu and its label must fall to 0 together with the store; otherwise the
  // running menu would go on showing 900.
  EXPECT_EQ(m->m_XP, 0);
  EXPECT_EQ(Live(m->m_xp_text).text, "0 XP");
  for (const char* key : {"SessionCount", "Volume", "Level 2LockState", "XP"}) EXPECT_FALSE(PreferenceStore::HasKey(key)) << key;
  // Reading the store again from disk would bring the keys back if just the copy in memory had
  // been emptied.
  PreferenceStore::Reload();
  EXPECT_FALSE(PreferenceStore::HasKey("SessionCount")) << "and on disk";
}

}  // namespace
