// The holes of the last level: where each leads (a wrong one draws among its scenes, and one that
// has none or names no scene of the game sends the player to the first level; the right one ends
// the game when the closing scene is there and is refused with a tip while it is not), and the
// fall: the player held, the screen whitening, the next scene loaded, the player free again.
#include "engine/base/log.h"
#include "engine/physics/character_controller.h"
#include "finale/final_level_end.h"
#include "play/game_controll.h"
#include "tests/play/player_fixture.h"

namespace murk::testing {
namespace {

class FinalLevelTest : public PlayerFixture {
 protected:
  void LoadHoles(const Json& randomScene, bool withEnding) {
    for (const char* level : {"Level 0", "Level 2"})
      Write("scenes/" + std::string(level) + ".json", Json{{"scene", level}, {"objects", Json::array({{{"name", "Arrival"}}})}}.dump());
    if (withEnding) Write("scenes/ENDGAME.json", Json{{"scene", "ENDGAME"}, {"objects", Json::array({{{"name", "Ending"}}})}}.dump());
    Json scene = PlayerScene();
    Json& o = scene["objects"];
    o.push_back({{"name", "GameController"}, {"tag", "GameController"},
                 {"components", Json::array({{{"type", "GameControll"}, {"player", "Player"}}})}});
    auto hole = [](const char* name, float x, bool right, const Json& scenes) {
      Json end = {{"type", "FinalLevel_END"}, {"rightHole", right}};
      if (!scenes.is_null()) end["randomScene"] = scenes;
      return Json{{"name", name}, {"position", {x, 0, 9}},
                  {"components", Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1.5, 3, 1.5}}, {"center", {0, 1.5, 0}}}, end})}};
    };
    o.push_back(hole("WrongHole", 4, false, randomScene));
    o.push_back(hole("RightHole", 16, true, nullptr));
    Load(scene);
  }
  static FinalLevel_END* Hole(const char* name) { return Object(name)->GetComponent<FinalLevel_END>(); }
  void StepInto(const char* name) {
    engine::Vec3 at = Object(name)->transform().position();
    player->transform().SetPosition({at.x, 1.05f, at.z});
    Frames(2);
  }
  engine::CharacterController* Body() const { return player->GetComponent<engine::CharacterController>(); }
};

TEST_F(FinalLevelTest, AWrongHoleDrawsAmongItsScenesAndFallsBackToTheFirstLevel) {
  struct Case {
    const char* what;
    Json scenes;
    std::set<std::string> expected;
    bool logged;
  };
  const Case cases[] = {
      {"the default pair", nullptr, {"Level 0", "Level 2"}, false},
      {"a scene the game lacks", Json::array({"Level 77"}), {"Level 0"}, true},
      {"no scenes at all", Json::array(), {"Level 0"}, true},
  };
  for (const Case& c : cases) {
    LoadHoles(c.scenes, false);
    engine::Log::ClearCapture();
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) seen.insert(Hole("WrongHole")->ChooseDestination());
    EXPECT_EQ(seen, c.expected) << c.what;
    bool logged = false;
    for (const auto& e : engine::Log::Captured()) logged = logged || e.text.find("FinalLevel_END") != std::string::npos;
    EXPECT_EQ(logged, c.logged) << c.what;
  }
}

TEST_F(FinalLevelTest, TheRightHoleEndsTheGameThroughTheWhite) {
  LoadHoles(nullptr, true);
  EXPECT_EQ(Hole("RightHole")->ChooseDestination(), "ENDGAME");
  StepInto("RightHole");
  EXPECT_TRUE(player->finishedGame);
  EXPECT_EQ(Hole("RightHole")->sceneToLoad, "ENDGAME");
  EXPECT_FALSE(Body()->enabled()) << "the falling player is held";
  engine::Image* panel = player->levelPanel.Get();
  ASSERT_NE(panel, nullptr);
  engine::DontDestroyOnLoad(panel->gameObject());  // the curtain lives on the surviving HUD in the game
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->color, engine::Color::White());
  Seconds(7.9f);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Player Test");
  Seconds(0.5f);
  // This room's player went with the room; the game's own survives (scenario final_level_holes).
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "ENDGAME");
}

TEST_F(FinalLevelTest, AWrongHoleThrowsThePlayerBackUnfinished) {
  LoadHoles(Json::array({"Level 2"}), true);
  StepInto("WrongHole");
  EXPECT_FALSE(player->finishedGame);
  Seconds(8.4f);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Level 2");
}

TEST_F(FinalLevelTest, WithoutTheEndingTheRightHoleKeepsThePlayerAndSaysSo) {
  LoadHoles(nullptr, false);
  EXPECT_EQ(Hole("RightHole")->ChooseDestination(), "");
  StepInto("RightHole");
  EXPECT_FALSE(player->finishedGame);
  EXPECT_TRUE(Body()->enabled());
  EXPECT_FALSE(engine::FindObjectOfType<GameControll>()->tipToShow.empty());
  Seconds(9);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Player Test");
}

}  // namespace
}  // namespace murk::testing
