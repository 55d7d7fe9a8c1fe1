/*
 * Exercises the ways out of a level: elevators that choose a door's destination, hub elevators
 * shut by stored progress, a picture exit that ends the level, the loader that opens the next
 * scene, and the records a level leaves when it opens. Most tests build objects by hand in the
 * shared world and fill their fields before the components first act. They then step frames or
 * call an entry point directly, and read the result back from the scene, the log and the stores.
 * Stored keys are inputs as well as results, so they are written before the component that reads
 * them starts.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/physics/character_controller.h"
#include "engine/store/cloud_save_store.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "levels/elevator.h"
#include "levels/game_end_trigger.h"
#include "levels/hub.h"
#include "levels/level_registration.h"
#include "levels/scene_loader.h"
#include "tests/levels/levels_fixture.h"
#include "tests/live_ref.h"

using murk::testing::Live;

using engine::GameObject;
using engine::PreferenceStore;

namespace murk::testing {
namespace {

class ExitsTest : public LevelsFixture {
 protected:
  // The list is filled in after AddComponent, so the draw can only come later, in the caller's
  // first Frames(1). LoadStart gives the door "Level 0", the value an elevator with an empty list
  // has to leave alone.
  Elevator* MakeElevator(std::vector<std::string> levels) {
    LoadStart("Level 0");
    auto* e = GameObject::Create("Lift")->AddComponent<Elevator>();
    e->possibleLevels = std::move(levels);
    e->elevatorLevel = Door();
    e->elevatorAnim = e->gameObject()->AddComponent<engine::Animator>();
    return e;
  }
};

TEST_F(ExitsTest, AnElevatorDrawsItsDestinationFromItsList) {
  std::map<std::string, int> seen;
  for (int i = 0; i < 30; ++i) {
    // A fresh world on each pass leaves a single door and a single elevator, so Door() is the one
    // this elevator has written to.
    engine::World::Get().Reset();
    Elevator* e = MakeElevator({"Level 1", "The PoolRooms", "Level Fun"});
    Frames(1);
    seen[Door()->levelToGo]++;
    EXPECT_TRUE(engine::Log::Contains("Selected level: " + Door()->levelToGo));
    EXPECT_TRUE(engine::Log::Contains("Current scene name: Player Test"));
    (void)e;
  }
  // With even odds, the chance that 30 draws miss one of the three levels is about 3 × (2/3)^30,
  // or 1.6 in 100,000.
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ExitsTest, AnElevatorWithNoLevelsKeepsItsDoorsDestination) {
  MakeElevator({});
  Frames(1);
  EXPECT_EQ(Door()->levelToGo, "Level 0");
  EXPECT_TRUE(engine::Log::Contains("has no possible levels"));
}

TEST_F(ExitsTest, EnteringTheElevatorStartsTheRide) {
  Elevator* e = MakeElevator({"Level 1"});
  // The animator is created bare, so the Bool has to be declared by hand before the ride sets it.
  // The two back() lines fill in the entry just pushed.
  Live(e->elevatorAnim).parameters.push_back({});
  Live(e->elevatorAnim).parameters.back().name = "EnterElevator";
  Live(e->elevatorAnim).parameters.back().type = engine::AnimatorParameterType::Bool;
  Frames(1);
  e->EnteredElevator();
  EXPECT_TRUE(Live(e->elevatorAnim).GetBool("EnterElevator"));
}

struct HubCase {
  const char* name;
  // Preference keys to set to 1; each key is the level's name.
  std::vector<const char*> reached;
  std::vector<bool> closed;  // Level 1, Level 2, Level Fun, The PoolRooms
};
class HubTest : public ExitsTest, public ::testing::WithParamInterface<HubCase> {};

TEST_P(HubTest, ElevatorsToLevelsNotReachedStayShut) {
  const HubCase& c = GetParam();
  // The keys go in before the hub exists, so its first frame already sees them.
  for (const char* key : c.reached) PreferenceStore::SetInt(key, 1);
  auto* hub = GameObject::Create("Hub")->AddComponent<HubManager>();
  // Pointers to the hub's own references, so the loop below can assign through them. The order has
  // to match HubCase::closed, because both are read with the same index.
  engine::Ref<engine::Animator>* anims[] = {&hub->elevatorAnim_level1, &hub->elevatorAnim_level2,
                                             &hub->elevatorAnim_levelFun, &hub->elevatorAnim_PoolRooms};
  std::vector<engine::Animator*> made;
  for (auto* a : anims) {
    auto* anim = GameObject::Create("Lift")->AddComponent<engine::Animator>();
    anim->parameters.push_back({});
    anim->parameters.back().name = "Closed";
    anim->parameters.back().type = engine::AnimatorParameterType::Bool;
    *a = anim;
    made.push_back(anim);
  }
  Frames(1);
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->GetBool("Closed"), c.closed[i]) << i;
}

// In "LevelTwo" only index 1 is false, so just the Level 2 elevator opens. The "Level 0" key opens
// none of the four.
INSTANTIATE_TEST_SUITE_P(
    Reached, HubTest,
    ::testing::Values(HubCase{"OnlyLevelZero", {"Level 0"}, {true, true, true, true}},
                      HubCase{"LevelTwo", {"Level 0", "Level 2"}, {true, false, true, true}},
                      HubCase{"All", {"Level 1", "Level 2", "Level Fun", "The PoolRooms"}, {false, false, false, false}}),
    [](const auto& test) { return std::string(test.param.name); });

// The picture exit: all papers found wins and offers the way on; fewer show the current tip.
class PictureExitTest : public ExitsTest {
 protected:
  // Three papers are needed and none are counted here; each test sets the count itself before it
  // calls OnTriggerEnter. The destination is read from the GoToLevel on the same object as the
  // trigger, so it is set before the frame runs.
  GameEndTrigger* Exit(const std::string& wayOn) {
    LoadStart("Level 1");
    GameControll* gc = Controller();
    GameObject* panel = GameObject::Create("GameWinPanel");
    panel->SetActive(false);
    gc->gameWinPanel = panel;
    GameObject* button = GameObject::Create("WinWayOnButton");
    button->transform().SetParent(&panel->transform());
    // The button has an inactive flag of its own besides the panel's, so activeSelf can tell a win
    // with a way on from a win without one.
    button->SetActive(false);
    button->AddComponent<engine::Button>();
    gc->m_needPicturesCount = 3;
    gc->tipToShow = "Find the papers.";
    GameObject* go = GameObject::Create("PictureExit");
    auto* trigger = go->AddComponent<GameEndTrigger>();
    go->AddComponent<GoToLevel>()->levelToGo = wayOn;
    Frames(1);
    return trigger;
  }
  engine::Collider* PlayerBody() { return player->gameObject()->GetComponent<engine::CharacterController>(); }
  GameObject* WayOn() { return Object("WinWayOnButton"); }
};

TEST_F(PictureExitTest, WithoutEveryPaperTheTipComesUp) {
  GameEndTrigger* exit = Exit("Level 2");
  Controller()->m_currenPicturestCount = 2;
  exit->OnTriggerEnter(PlayerBody());
  EXPECT_FALSE(Live(Controller()->gameWinPanel).activeSelf());
  EXPECT_FALSE(player->locked);
}

TEST_F(PictureExitTest, WithEveryPaperTheLevelIsWonAndTheWayOnLeadsOn) {
  GameEndTrigger* exit = Exit("Level 2");
  // Exactly the needed count, 3 of 3, is enough; the test above stops at 2 and wins nothing.
  Controller()->m_currenPicturestCount = 3;
  exit->OnTriggerEnter(nullptr);  // nothing, not even a crash
  EXPECT_FALSE(Live(Controller()->gameWinPanel).activeSelf());
  exit->OnTriggerEnter(PlayerBody());
  EXPECT_TRUE(Live(Controller()->gameWinPanel).activeSelf());
  EXPECT_TRUE(player->locked);
  ASSERT_TRUE(WayOn()->activeSelf());
  // Outside a frame the loading scene comes at once (the test's panel goes with the old scene).
  WayOn()->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(Controller()->loadLevel, "Level 2");
  EXPECT_EQ(Scene(), "LoadingScene");
  EXPECT_FALSE(player->locked) << "the player walks on in the next level";
}

// A missing destination does not hold back the win: the panel still opens and only the button
// stays hidden.
TEST_F(PictureExitTest, AWayOnThisBuildLacksIsNotOffered) {
  GameEndTrigger* exit = Exit("Level 94");
  Controller()->m_currenPicturestCount = 3;
  exit->OnTriggerEnter(PlayerBody());
  EXPECT_TRUE(Live(Controller()->gameWinPanel).activeSelf());
  EXPECT_FALSE(WayOn()->activeSelf());
}

struct LoaderCase {
  const char* name;
  bool startScene;
  const char* gameLevel;  // null: absent
  const char* loads;
};
class SceneLoaderTest : public ExitsTest, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(SceneLoaderTest, LoadsTheStoredSceneOrTheMenu) {
  const LoaderCase& c = GetParam();
  Write("scenes/MENU.json", Json{{"scene", "MENU"}, {"objects", Json::array()}}.dump());
  if (c.gameLevel) PreferenceStore::SetString("GameLevel", c.gameLevel);
  engine::World::Get().Reset();
  GameObject* barObject = GameObject::Create("Bar");
  auto* bar = barObject->AddComponent<engine::Image>();
  // Starting from zero means a positive fill later on can only be progress shown by the loader.
  bar->fillAmount = 0;
  GameObject* go = GameObject::Create("Loader");
  // The object stays inactive while its fields are set, since sceneName is settled on activation:
  // it is checked right after SetActive(true), before a frame has run.
  go->SetActive(false);
  auto* loader = go->AddComponent<SceneLoader>();
  loader->isStartScene = c.startScene;
  loader->loadingBar = bar;
  go->SetActive(true);
  EXPECT_EQ(loader->sceneName, c.loads);
  bool sawProgress = false;
  for (int i = 0; i < 10 && Scene() != c.loads; ++i) {
    Frames(1);
    // The bar goes away with the old scene, so it is looked up by name first and the raw pointer
    // is read only if it is still there.
    if (Object("Bar") && bar->fillAmount > 0) sawProgress = true;
  }
  EXPECT_EQ(Scene(), c.loads);
  EXPECT_TRUE(sawProgress);
}

// "Lvl 2" matches no scene and falls back to MENU, as a missing key does. The start scene goes to
// MENU even with a valid "Level 2" stored.
INSTANTIATE_TEST_SUITE_P(
    Stored, SceneLoaderTest,
    ::testing::Values(LoaderCase{"TheMenuFromALevel", false, "MENU", "MENU"},
                      LoaderCase{"ALevel", false, "Level 2", "Level 2"},
                      LoaderCase{"NothingStored", false, nullptr, "MENU"},
                      LoaderCase{"ADamagedName", false, "Lvl 2", "MENU"},
                      LoaderCase{"TheStartScene", true, "Level 2", "MENU"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ExitsTest, LevelRegistration) {
  Write("scenes/Level 94.json", Json{{"scene", "Level 94"}, {"objects", Json::array({{{"name", "Reg"},
      {"components", Json::array({{{"type", "SaveOpenScene"}}, {{"type", "level94enterer"}}})}}})}}.dump());
  ASSERT_TRUE(engine::SceneManager::LoadScene("Level 94"));
  Frames(1);
  // The cloud flag is spelled without a space, "Level94", while the preference key is the scene
  // name, "Level 94".
  EXPECT_EQ(engine::CloudSaveStore::Get("Level94"), 1);
  EXPECT_EQ(PreferenceStore::GetInt("Level 94"), 1);
  // The two names have to survive a reload of the store, not just sit in memory.
  PreferenceStore::Reload();
  EXPECT_EQ(PreferenceStore::GetString("LevelLoad"), "Level 94");
  EXPECT_EQ(PreferenceStore::GetString("LastLevel"), "Level 94");
  // A scene that is no flagged level is recorded by name only.
  Write("scenes/THE HUB.json", Json{{"scene", "THE HUB"}, {"objects", Json::array({{{"name", "Reg"},
      {"components", Json::array({{{"type", "SaveOpenScene"}}})}}})}}.dump());
  ASSERT_TRUE(engine::SceneManager::LoadScene("THE HUB"));
  Frames(1);
  EXPECT_EQ(PreferenceStore::GetInt("THE HUB"), 1);
}

}  // namespace
}  // namespace murk::testing
