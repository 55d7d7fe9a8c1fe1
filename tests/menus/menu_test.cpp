/*
 * Drives the two menu components through what they do when a scene with a menu begins:
 * MenuController clears what is left of a run, loads the balances, counts the session and leads on
 * to a level, while MainMenu books the result of a level just left. The tests put values into the
 * stores first, then build the menu on a switched-off object and activate it, since the menu reads
 * them as it begins. What passes between one menu start and the next goes through PreferenceStore,
 * which outlives a reset of the world.
 */
#include <gtest/gtest.h>

#include "core/tags.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "engine/ui/text.h"
#include "menus/main_menu.h"
#include "menus/menu_controller.h"
#include "tests/engine/scene/content_fixture.h"
#include "tests/live_ref.h"

using murk::testing::Live;

using engine::CloudSaveStore;
using engine::GameObject;
using engine::Json;
using engine::PreferenceStore;

namespace {

class MenuTest : public ContentFixture {
 protected:
  // Empty scenes are enough, as the tests look at which scene became active and which keys were
  // stored. "Level 1" and "Level 2" are the only numbered levels that exist here.
  void SetUp() override {
    ContentFixture::SetUp();
    for (const char* scene : {"Level 1", "Level 2", "LoadingScene_N", "MainMenu", "Underhalls_HOUSE"})
      Write(std::string("scenes/") + scene + ".json", Json{{"scene", scene}, {"objects", Json::array()}}.dump());
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(1 / 60.f);
  }
  static engine::Text* Label(const char* name) { return GameObject::Create(name)->AddComponent<engine::Text>(); }
  // Builds the controller with its labels in place before activation, so its begin finds them. The
  // promotion object starts off; if it is on later, the controller showed it.
  MenuController* Menu() {
    GameObject* go = GameObject::Create("Menu");
    go->SetActive(false);
    auto* m = go->AddComponent<MenuController>();
    m->gemsValue = Label("Gems");
    m->goldValue = Label("Gold");
    m->version = Label("Version");
    m->otherGameRedirect = GameObject::Create("Promo");
    Live(m->otherGameRedirect).SetActive(false);
    go->SetActive(true);
    return m;
  }
};

TEST_F(MenuTest, TheMenuEndsTheRunAndShowsTheBalances) {
  // Both objects stand for what a finished run may leave behind, and both carry the tag they are
  // known by.
  GameObject* controller = GameObject::Create("GameController");
  controller->tag = Tags::GameController;
  GameObject* player = GameObject::Create("Player");
  player->tag = Tags::Player;
  player->SetActive(false);  // a switched-off survivor goes too
  CloudSaveStore::Set("Gems", 12);
  CloudSaveStore::Set("Gold", 340);
  CloudSaveStore::Save();
  // Saving and then resetting the values in memory leaves 12 and 340 on disk alone, so the labels
  // can show them only if the menu loads the store itself.
  CloudSaveStore::ResetToDefaults();  // the menu loads the saved values
  MenuController* m = Menu();
  Frames(2);
  EXPECT_EQ(GameObject::FindWithTag(Tags::GameController), nullptr);
  // The controller keeps a reference to the player it found; it reads as null once that object is
  // destroyed. This also covers the inactive player, which a search limited to active objects
  // would miss.
  EXPECT_EQ(m->player.Get(), nullptr);
  EXPECT_EQ(Live(m->gemsValue).text, "12");
  EXPECT_EQ(Live(m->goldValue).text, "340");
  EXPECT_FALSE(Live(m->version).text.empty());
  EXPECT_EQ(PreferenceStore::GetInt("SessionCount"), 1);
}

TEST_F(MenuTest, ThePromotionComesFromTheFourthMenuStart) {
  // Three earlier sessions are stored and this start makes it 4. The count must be raised before
  // it is compared, or the promotion would come one start late.
  PreferenceStore::SetInt("SessionCount", 3);
  MenuController* m = Menu();
  Frames(1);
  EXPECT_EQ(PreferenceStore::GetInt("SessionCount"), 4);
  EXPECT_TRUE(Live(m->otherGameRedirect).activeSelf());
}

// One stored LastLevel and the level the player should really be sent to.
struct ContinueCase {
  const char* name;
  const char* lastLevel;  // null: absent
  const char* levelLoad;  // what the loading scene is handed
};
class ContinueTest : public MenuTest, public ::testing::WithParamInterface<ContinueCase> {};

// A stored name is used only if it is a level this content has. "Level 2" is kept, while "Level 7"
// has no scene and falls back to "Level 1". "LoadingScene_N" does exist as a scene, so checking
// for the file alone would not be enough.
TEST_P(ContinueTest, AReturningPlayerGoesOnAtTheLastLevel) {
  const ContinueCase& c = GetParam();
  // A null leaves the key absent, which is a different case from storing an empty text; both end
  // at "Level 1".
  if (c.lastLevel) PreferenceStore::SetString("LastLevel", c.lastLevel);
  MenuController* m = Menu();
  Frames(1);
  m->ContinueGame();
  Frames(4);
  EXPECT_EQ(PreferenceStore::GetString("LevelLoad"), c.levelLoad);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LoadingScene_N");
}

// No "Level 0" in this content: the first level of the road it has stands in.
INSTANTIATE_TEST_SUITE_P(
    Stored, ContinueTest,
    ::testing::Values(ContinueCase{"LastLevel", "Level 2", "Level 2"}, ContinueCase{"NothingStored", nullptr, "Level 1"},
                      ContinueCase{"Empty", "", "Level 1"}, ContinueCase{"Damaged", "Level 7", "Level 1"},
                      ContinueCase{"NotALevel", "LoadingScene_N", "Level 1"},
                      ContinueCase{"NotBuilt", "Level 94", "Level 1"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MenuTest, AWayInThisBuildLacksIsRefusedAndTheMenuStays) {
  // LoadGame leads to the house, so taking its scene file away makes that way unavailable.
  std::filesystem::remove(root_ / "content" / "scenes" / "Underhalls_HOUSE.json");
  MenuController* m = Menu();
  m->messageText = Label("Message");
  Frames(1);
  std::string menu = engine::SceneManager::ActiveSceneName();
  m->LoadGame();
  Frames(3);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), menu);
  EXPECT_NE(Live(m->messageText).text.find("not open yet"), std::string::npos);
  // A refused load must not leave the menu blocked: this second request has to go through and
  // reach "MainMenu".
  m->OpenLevelSelect();  // and the other ways still work
  Frames(3);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
}

// A value of -1 means the key is not written at all. total is the XP shown after both menu starts.
struct ResultCase {
  const char* name;
  int returned, xp, plusXp, pictures;  // -1: absent
  const char* plusText;
  int total;
};
class ReturnedTest : public MenuTest, public ::testing::WithParamInterface<ResultCase> {};

// The menu is started twice on the same stored keys. With 1000 XP and 250 gained, both starts must
// show 1250; if the return mark survived the first start, the second would show 1500.
TEST_P(ReturnedTest, ALevelJustLeftAddsItsExperienceOnce) {
  const ResultCase& c = GetParam();
  auto set = [](const char* key, int v) { if (v >= 0) PreferenceStore::SetInt(key, v); };
  set("ReturnFromGame", c.returned);
  set("XP", c.xp);
  set("PLUS_XP", c.plusXp);
  set("CollectedPictures", c.pictures);
  for (int start = 0; start < 2; ++start) {
    // The reset removes the objects of the previous start but not the stored preferences, so the
    // second pass begins from what the first one saved.
    engine::World::Get().Reset();
    GameObject* go = GameObject::Create("Menu");
    go->SetActive(false);
    auto* mm = go->AddComponent<MainMenu>();
    mm->m_startGameWindow = GameObject::Create("Start");
    mm->m_returnedFormGameWindow = GameObject::Create("Returned");
    // The start window is on and the summary off, so a return has to switch both of them.
    Live(mm->m_returnedFormGameWindow).SetActive(false);
    mm->m_plus_Xp_text = Label("Plus");
    mm->m_collectedPicturesCountText = Label("Pictures");
    mm->m_xp_text = Label("Xp");
    go->SetActive(true);
    EXPECT_EQ(Live(mm->m_xp_text).text, std::to_string(c.total) + " XP") << start;
    // The summary appears on the first start only, and only after a return. In the "NotReturned"
    // case a stored gain of 250 is ignored and the total stays 70.
    bool summary = start == 0 && c.returned == 1;
    EXPECT_EQ(Live(mm->m_returnedFormGameWindow).activeSelf(), summary) << start;
    EXPECT_EQ(Live(mm->m_startGameWindow).activeSelf(), !summary) << start;
    if (summary) {
      EXPECT_EQ(Live(mm->m_plus_Xp_text).text, c.plusText);
      if (c.pictures >= 0) {
        EXPECT_EQ(Live(mm->m_collectedPicturesCountText).text,
                  "You Collect " + std::to_string(c.pictures) + " Pictures!");
      }
      // Closing the summary has to bring the start window back, or the player would be left
      // without either.
      mm->CloseSummary();
      EXPECT_TRUE(Live(mm->m_startGameWindow).activeSelf());
    }
  }
  if (c.returned == 1) {
    EXPECT_EQ(PreferenceStore::GetInt("ReturnFromGame"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("CollectedPictures"), 0);
  }
}

// In the last case 2147483000 + 1000 would be 2147484000, which is 353 more than a 32-bit int can
// hold, so the total stops at 2147483647. The label still shows the full gain of 1000.
INSTANTIATE_TEST_SUITE_P(
    Results, ReturnedTest,
    ::testing::Values(ResultCase{"Returned", 1, 1000, 250, 3, "+ 250", 1250},
                      ResultCase{"ReturnedWithoutExperience", 1, 40, -1, -1, "+ 0", 40},
                      ResultCase{"NotReturned", -1, 70, 250, 2, "", 70},
                      ResultCase{"NoTotalYet", 1, -1, 100, 1, "+ 100", 100},
                      ResultCase{"SaturatesInsteadOfWrapping", 1, 2147483000, 1000, 0, "+ 1000", 2147483647}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
