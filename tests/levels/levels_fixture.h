#pragma once
// The surviving pair for level changes: the player of the player tests (his camera tagged
// MainCamera, with the audio listener and the loading curtain) and a game controller, in a start
// scene with a level door; plus loading scenes, phrase terms and a few destination levels.
#include <gtest/gtest.h>

#include <string>

#include "engine/packages/localization_terms.h"
#include "engine/render/camera.h"
#include "engine/store/preference_store.h"
#include "engine/time/time.h"
#include "levels/go_to_level.h"
#include "levels/load_level.h"
#include "play/game_controll.h"
#include "tests/play/player_fixture.h"

namespace murk::testing {

class LevelsFixture : public PlayerFixture {
 public:
  static constexpr float kFarClip = 60;

 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    engine::Time::Reset();
    engine::LocalizationTerms::Reset();
    Json terms = Json::object();
    for (int i = 1; i <= LoadLevel::kPhraseCount; ++i) terms["Message" + std::to_string(i)] = "Phrase " + std::to_string(i);
    Write("terms/English.json", terms.dump());
    Write("scenes/LoadingScene.json", LoadingScene("LoadingScene", false));
    Write("scenes/LoadingScene_N.json", LoadingScene("LoadingScene_N", true));
    for (const char* level : {"Level 0", "Level 1", "Level 2", "The PoolRooms"})
      Write("scenes/" + std::string(level) + ".json", Json{{"scene", level}, {"objects", Json::array({{{"name", "Arrival"}}})}}.dump());
  }
  void TearDown() override {
    engine::LocalizationTerms::Reset();
    PlayerFixture::TearDown();
  }

  static std::string LoadingScene(const char* name, bool sceneN) {
    return Json{{"scene", name},
                {"objects", Json::array({{{"name", "LoadingScreen"},
                                          {"components", Json::array({{{"type", "LoadLevel"}, {"sceneN", sceneN}}})}}})}}
        .dump();
  }

  // The start scene with a door to `levelToGo`; one frame has run.
  void LoadStart(const std::string& levelToGo = "Level 1") {
    Json scene = PlayerScene({{"gameControll", "GameController"}, {"playerAL", {{"object", "Player/Camera"}, {"component", "AudioListener"}}}});
    Json& camera = scene["objects"][0]["children"][0];
    camera["tag"] = "MainCamera";
    camera["components"][0]["farClipPlane"] = kFarClip;
    camera["components"].push_back({{"type", "AudioListener"}, {"enabled", false}});
    // The curtain travels with the player, as the HUD does in the game.
    Json& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end();) {
      std::string name = (*it)["name"];
      if (name == "LevelPanel" || name == "LevelText") {
        objects[0]["children"].push_back(*it);
        it = objects.erase(it);
      } else {
        ++it;
      }
    }
    scene["objects"].push_back({{"name", "GameController"}, {"tag", "GameController"},
                                {"components", Json::array({{{"type", "GameControll"}, {"player", "Player"}}})}});
    scene["objects"].push_back({{"name", "Door"}, {"components", Json::array({{{"type", "GoToLevel"}, {"levelToGo", levelToGo}}})}});
    Load(scene);
  }

  static GameControll* Controller() { return engine::FindObjectOfType<GameControll>(); }
  static GoToLevel* Door() { return engine::FindObjectOfType<GoToLevel>(); }
  static engine::Camera* PlayerCamera() { return Object("Camera")->GetComponent<engine::Camera>(); }
  static engine::Image* Curtain() { return Object("LevelPanel")->GetComponent<engine::Image>(); }
  static std::string Caption() { return Object("LevelText")->GetComponent<engine::Text>()->text; }
  static std::string Scene() { return engine::SceneManager::ActiveSceneName(); }

  // Runs until the active scene changes (at most `limit` seconds); false when it never did.
  bool RunUntilSceneChanges(float limit, bool* sawProgress = nullptr) {
    std::string from = Scene();
    for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
      if (auto* screen = engine::FindObjectOfType<LoadLevel>(); screen && sawProgress && screen->Loading()) {
        const auto& op = *screen->Loading();
        if (!op.isDone && op.progress > 0 && op.progress < 1) *sawProgress = true;
      }
      Frames(1);
      if (Scene() != from) return true;
    }
    return false;
  }
};

}  // namespace murk::testing
