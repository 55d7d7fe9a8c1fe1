/*
 * Checks how saved progress becomes a level the player can choose and start. The handler maps
 * level numbers to keys and copies cloud flags into PreferenceStore, buttons and tiles open from
 * what the two stores hold, and a choice is kept as "CurrentLevel" for StartGame or as "LevelLoad"
 * for the loading scene. Being reached is not enough: the content folder must also have the
 * level's scene, so the fixture writes only some of them. Fields of a button or tile have to be
 * set before the first frame runs, because its look is settled there.
 */
#include <gtest/gtest.h>

#include "core/level_keys.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "levels/level_button.h"
#include "levels/level_catalogue.h"
#include "levels/level_unlock_handler.h"
#include "levels/level_unlock_system.h"
#include "tests/engine/scene/content_fixture.h"

using engine::CloudSaveStore;
using engine::Log;
using engine::GameObject;
using engine::Json;
using engine::PreferenceStore;
using GameLevel = LevelUnlockHandler::GameLevel;

namespace {

// A content folder with the scenes this "build" has: the house and a few levels, not all.
class CatalogueTest : public ContentFixture {
 protected:
  // "Level 94" and "Kitty" are left out on purpose: tests use them as levels that can be reached
  // but are not built. The scenes have no objects, so LoadingScene_N stays active here instead of
  // moving on to a level.
  void SetUp() override {
    ContentFixture::SetUp();
    for (const char* scene : {"Underhalls_HOUSE", "Level 0", "Level 1", "Level 2", "The PoolRooms", "MainMenu", "MENU",
                              "LoadingScene_N"})
      Write(std::string("scenes/") + scene + ".json", Json{{"scene", scene}, {"objects", Json::array()}}.dump());
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(1 / 60.f);
  }
  // The counter runs on across tests, so handlers never share a name, even two made in one test.
  static LevelUnlockHandler* Handler() {
    static int n = 0;
    return GameObject::Create("Handler" + std::to_string(++n))->AddComponent<LevelUnlockHandler>();
  }
  // A level button as the screen has it: image, button, the handler to report to.
  static LevelButtonChildren* Button(const std::string& level, LevelUnlockHandler* handler) {
    // The image and button go on the same object because Sprite() and Interactable() look them up
    // there without a null check. The three sprite names differ, so a test can tell from the name
    // alone which look is showing.
    GameObject* go = GameObject::Create("Button " + level);
    go->AddComponent<engine::Image>();
    go->AddComponent<engine::Button>();
    auto* b = go->AddComponent<LevelButtonChildren>();
    b->levelName = level;
    b->unlockedSprite = {"open"};
    b->lockedSprite = {"locked"};
    b->selectedSprite = {"selected"};
    b->menuS = handler;
    return b;
  }
  static std::string Sprite(LevelButton* b) { return b->gameObject()->GetComponent<engine::Image>()->sprite.name; }
  static bool Interactable(LevelButton* b) { return b->gameObject()->GetComponent<engine::Button>()->interactable; }
};

TEST_F(CatalogueTest, LevelKeysToAndFromNames) {
  // The numbers do not follow the level names: "The PoolRooms" takes 1, which moves "Level 1" to 2
  // and "Level 2" to 3. A cast from a level's own number would pick the wrong entry.
  const std::pair<int, const char*> keys[] = {
      {0, "Level 0"},    {1, "The PoolRooms"}, {2, "Level 1"},  {3, "Level 2"},
      {4, "Level 94"},   {5, "The End"},       {6, "DarkPoolrooms"}, {7, "Level Fun"},
      {8, "RunForYourLifeLevel"}, {9, "Kitty"}, {10, "Level 9223372036854775807"}};
  for (auto [value, key] : keys) {
    EXPECT_EQ(LevelUnlockHandler::GetLevelKey(static_cast<GameLevel>(value)), key);
    EXPECT_EQ(static_cast<int>(LevelUnlockHandler::GetGameLevelFromString(key)), value) << key;
  }
  // 0 to 10 is the whole range with a key; 11 is the first value past it. Outside it the key is
  // empty text and HasLevel is false, so a bad number never names a scene.
  for (int outside : {11, -1, 12, 1000}) {
    EXPECT_EQ(LevelUnlockHandler::GetLevelKey(static_cast<GameLevel>(outside)), "") << outside;
    EXPECT_FALSE(LevelUnlockHandler::HasLevel(static_cast<GameLevel>(outside))) << outside;
  }
  // Names match exactly, case included: "level 1" and "The Poolrooms" differ from real keys by one
  // letter's case and still fall back to Prologue, the answer for an unknown name.
  for (const char* other : {"Prologue", "", "level 1", "The Poolrooms", "THE HUB"})
    EXPECT_EQ(LevelUnlockHandler::GetGameLevelFromString(other), GameLevel::Prologue) << other;
}

TEST_F(CatalogueTest, DifficultyKeys) {
  LevelUnlockHandler* h = Handler();
  EXPECT_EQ(h->GetDifficulty(), LevelUnlockHandler::Difficulty::Easy);  // absent
  // Easy comes last because it is also the answer when nothing is stored: run after Medium, it
  // must really write 0 over the 1.
  const std::tuple<void (LevelUnlockHandler::*)(), int, const char*> setters[] = {
      {&LevelUnlockHandler::SetDifficultyToHard, 2, "Hard"},
      {&LevelUnlockHandler::SetDifficultyToMedium, 1, "Medium"},
      {&LevelUnlockHandler::SetDifficultyToEasy, 0, "Easy"}};
  for (auto [setter, value, text] : setters) {
    (h->*setter)();
    PreferenceStore::Reload();  // saved, not only held
    // Each setter writes two entries, the number that GetDifficulty answers with and a text under
    // "Difficulty"; they have to change together.
    EXPECT_EQ(PreferenceStore::GetInt(LevelUnlockHandler::DifficultyKey), value);
    EXPECT_EQ(PreferenceStore::GetString("Difficulty"), text);
    EXPECT_EQ(static_cast<int>(h->GetDifficulty()), value);
  }
}

struct StartCase {
  const char* name;
  const char* current;      // "CurrentLevel", null for none
  const char* loads;        // the scene that loads, null for none
  const char* levelLoad;    // "LevelLoad" afterwards, null for none
};
class StartGameTest : public CatalogueTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartGameTest, TheChosenLevelLoadsThroughTheLoadingSceneAndTheHouseDirectly) {
  const StartCase& c = GetParam();
  if (c.current) PreferenceStore::SetString("CurrentLevel", c.current);
  LevelUnlockHandler* h = Handler();
  // A refused start must leave the player where he was, so the scene active beforehand is the
  // expected one when the case names none.
  std::string before = engine::SceneManager::ActiveSceneName();
  h->StartGame();
  Frames(4);
  EXPECT_EQ(PreferenceStore::GetString("GameMode"), "Offline");
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.loads ? c.loads : before);
  // HasKey tells "never stored" from "stored as empty text", which reading the string could not.
  EXPECT_EQ(PreferenceStore::HasKey("LevelLoad"), c.levelLoad != nullptr);
  if (c.levelLoad) {
    EXPECT_EQ(PreferenceStore::GetString("LevelLoad"), c.levelLoad);
  }
}

// "Level Seven" matches no key, so it ends like Prologue, in the house. "Level 94" is a real key
// without a scene and is refused instead: an unknown name falls back, a known but unbuilt one does
// not.
INSTANTIATE_TEST_SUITE_P(
    Choices, StartGameTest,
    ::testing::Values(StartCase{"FreshInstall", nullptr, "Underhalls_HOUSE", nullptr},
                      StartCase{"Prologue", "Prologue", "Underhalls_HOUSE", nullptr},
                      StartCase{"LevelTwo", "Level 2", "LoadingScene_N", "Level 2"},
                      StartCase{"OldTextIsTheHouse", "Level Seven", "Underhalls_HOUSE", nullptr},
                      // Not built in this content: refused, nothing stored, the screen stays.
                      StartCase{"LevelNotBuilt", "Level 94", nullptr, nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

// The copied flags are checked before any frame runs, so the copying happens while the component
// is being added; "Prologue" and "GameMode" are checked after one frame. "LastLevel" here is a
// cloud flag for the level with the long number, not the PreferenceStore entry of that name, which
// holds the name of the last level loaded.
TEST_F(CatalogueTest, TheHandlerMirrorsTheCloudFlagsAndOpensThePrologue) {
  CloudSaveStore::Set("Level2", 1);
  CloudSaveStore::Set("LastLevel", 1);
  Handler();
  EXPECT_EQ(PreferenceStore::GetInt("Level 2"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Level 9223372036854775807"), 1);
  // A flag missing from the cloud must leave no key at all, not a 0: the buttons go by the key's
  // presence, so a stored 0 would open the level.
  EXPECT_FALSE(PreferenceStore::HasKey("Level 1"));
  Frames(1);
  EXPECT_EQ(PreferenceStore::GetInt("Prologue"), 1);
  EXPECT_EQ(PreferenceStore::GetString("GameMode"), "Offline");
}

TEST_F(CatalogueTest, ButtonsOpenForReachedLevelsThatAreBuilt) {
  LevelUnlockHandler* h = Handler();
  PreferenceStore::SetString("Level 1", "Unlocked");  // the text from "LoadingScene": presence counts
  CloudSaveStore::Set("Poolrooms", 1);                  // reached on another device
  PreferenceStore::SetInt("Level 94", 1);               // reached, but this build has no such scene
  // The locked ones fail for different reasons: "Level 0" is built but not reached, "Level 94" is
  // reached but not built, and "Kitty" is neither.
  const std::pair<const char*, bool> buttons[] = {{"Prologue", true}, {"Level 0", false}, {"Level 1", true},
                                                  {"The PoolRooms", true}, {"Level 94", false}, {"Kitty", false}};
  std::vector<LevelButtonChildren*> made;
  for (auto [level, open] : buttons) made.push_back(Button(level, h));
  Frames(1);
  for (size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(Interactable(made[i]), buttons[i].second) << buttons[i].first;
    // The prologue button must show "open", not "selected", although it has stored itself as the
    // current choice without a click.
    EXPECT_EQ(Sprite(made[i]), buttons[i].second ? "open" : "locked") << buttons[i].first;
  }
  EXPECT_EQ(PreferenceStore::GetString("CurrentLevel"), "Prologue");  // the prologue button's choice
}

// The selected button is shared by all buttons through a static, so a click can give the previous
// one its unlocked sprite back before taking its place.
TEST_F(CatalogueTest, SelectingAButtonReturnsTheLastOneToItsLook) {
  LevelUnlockHandler* h = Handler();
  PreferenceStore::SetInt("Level 1", 1);
  PreferenceStore::SetInt("Level 2", 1);
  LevelButtonChildren* a = Button("Level 1", h);
  LevelButtonChildren* b = Button("Level 2", h);
  Frames(1);
  a->gameObject()->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Sprite(a), "selected");
  b->gameObject()->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Sprite(a), "open");
  EXPECT_EQ(Sprite(b), "selected");
  EXPECT_EQ(PreferenceStore::GetString("CurrentLevel"), "Level 2");
  // The selection goes with its screen: a new screen's first click has no stale button to reset.
  engine::World::Get().Reset();
  EXPECT_EQ(LevelButtonChildren::selected.Get(), nullptr);
  // The old handler went with the world, so a new one is made. The stored "Level 1" outlives the
  // reset, which is what lets this button open and take the click.
  LevelButtonChildren* c = Button("Level 1", Handler());
  Frames(1);
  c->gameObject()->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(LevelButtonChildren::selected.Get(), c);
}

TEST_F(CatalogueTest, ALockedButtonTakesNoClick) {
  LevelButtonChildren* locked = Button("Level 2", Handler());
  Frames(1);
  // "Level 2" is built but not reached. Click() goes straight to the button component, so the lock
  // has to stop the click itself and not just change the picture.
  locked->gameObject()->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Sprite(locked), "locked");
  EXPECT_EQ(PreferenceStore::GetString("CurrentLevel"), "");
}

// A level tile: opened by the whole number 1 or the cloud flag (never by the text "Unlocked"), only
// when built, never locked again; "UNLOCK0" once per change of state, not every frame.
struct TileCase {
  const char* name;
  // The tile's own spelling of the level, such as "Level2"; the stores know it by the key "Level
  // 2".
  const char* type;
  const char* key;
  bool storeNumber, storeText, cloud;
  bool opens;
};
class TileTest : public CatalogueTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileTest, OpensOnceReachedAndBuilt) {
  const TileCase& c = GetParam();
  if (c.storeNumber) PreferenceStore::SetInt(c.key, 1);
  if (c.storeText) PreferenceStore::SetString(c.key, "Unlocked");
  // FindLevelKey's result is used unchecked, so each case that sets the cloud flag or opens must
  // give a key it knows.
  if (c.cloud) CloudSaveStore::Set(FindLevelKey(c.key)->cloudFlag, 1);
  GameObject* lock = GameObject::Create("Lock");
  GameObject* tile = GameObject::Create("Tile");
  auto* button = tile->AddComponent<engine::Button>();
  // Starts disabled, so an enabled button afterwards can only be the tile's doing.
  button->SetEnabled(false);
  auto* t = tile->AddComponent<LevelUnlockSystem>();
  t->levelType = c.type;
  t->lockImage = lock;
  t->chooseLevel = button;
  Log::ClearCapture();
  Frames(30);
  EXPECT_EQ(t->unlocked(), c.opens);
  EXPECT_EQ(button->enabled(), c.opens);
  EXPECT_EQ(lock->activeSelf(), !c.opens);
  int unlock0 = 0;
  for (const auto& e : Log::Captured()) unlock0 += e.text == "UNLOCK0";
  // One "UNLOCK0" is expected whether the tile opens or stays locked, so the line is no sign of
  // opening; over 30 frames a per-frame log would give 30.
  EXPECT_EQ(unlock0, 1);
  EXPECT_EQ(Log::Contains("UNLOCK1"), c.opens && std::string(c.type) == "Level0");
  if (c.opens) {
    // Both sources are cleared, because either one alone would be a reason to stay open.
    PreferenceStore::DeleteKey(c.key);
    CloudSaveStore::Set(FindLevelKey(c.key)->cloudFlag, 0);
    Frames(5);
    EXPECT_TRUE(t->unlocked()) << "a tile never locks again";
  }
}

// "ReachedButNotBuilt" has both the number and the cloud flag, so only the missing scene can keep
// it locked.
INSTANTIATE_TEST_SUITE_P(
    Tiles, TileTest,
    ::testing::Values(TileCase{"Number", "Level2", "Level 2", true, false, false, true},
                      TileCase{"Cloud", "Poolrooms", "The PoolRooms", false, false, true, true},
                      TileCase{"LevelZeroSaysSo", "Level0", "Level 0", true, false, false, true},
                      TileCase{"TextDoesNotOpen", "Level1", "Level 1", false, true, false, false},
                      TileCase{"NotReached", "Level1", "Level 1", false, false, false, false},
                      TileCase{"ReachedButNotBuilt", "Level94", "Level 94", true, false, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CatalogueTest, ChoosingATileStoresItsLevelAndShowsItsPanel) {
  GameObject* mine = GameObject::Create("Mine");
  mine->SetActive(false);
  GameObject* other = GameObject::Create("Other");
  auto* t = GameObject::Create("Tile")->AddComponent<LevelUnlockSystem>();
  t->levelSelect = mine;
  t->otherLevelSelect = {other};
  // The test marks none of these levels as reached: ChoosenLevel checks that the level is built,
  // not that it is unlocked.
  for (auto [type, key] : {std::pair{"Level2", "Level 2"}, std::pair{"Level1", "Level 1"}, std::pair{"Poolrooms", "The PoolRooms"}}) {
    t->levelType = type;
    t->ChoosenLevel();
    EXPECT_EQ(PreferenceStore::GetString("LevelLoad"), key);
  }
  EXPECT_TRUE(mine->activeSelf());
  EXPECT_FALSE(other->activeSelf());
  for (const char* nothing : {"Prologue", "Level 3", "FinalLevel"}) {  // the last is not built here
    t->levelType = nothing;
    t->ChoosenLevel();
    // A refused choice keeps the last good one, here "The PoolRooms" from the loop above, rather
    // than clearing it.
    EXPECT_EQ(PreferenceStore::GetString("LevelLoad"), "The PoolRooms") << nothing;
  }
}

TEST_F(CatalogueTest, TheTesterUnlockerOpensEightLevels) {
  GameObject::Create("Tester")->AddComponent<TesterUnlocker>();
  Frames(1);
  PreferenceStore::Reload();
  // "Level 94" and "Kitty" have no scene here and are written all the same. The value is the
  // number 1, since the text "Unlocked" would not open a tile.
  for (const char* key : {"Level 0", "Level 1", "Level 2", "The PoolRooms", "DarkPoolrooms", "RunForYourLifeLevel",
                          "Level 94", "Kitty"})
    EXPECT_EQ(PreferenceStore::GetInt(key), 1) << key;
  for (const char* key : {"Level Fun", "The End", "Level 9223372036854775807"}) EXPECT_FALSE(PreferenceStore::HasKey(key)) << key;
}

}  // namespace
