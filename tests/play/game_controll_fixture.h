/*
 * Prepares a fresh world for a test and gives it a clock to step through that world. SetUp resets
 * shared engine state, writes the content files, loads a scene and builds the player before the
 * controller, because the controller's wiring needs the player. Tests may add stalkers, then
 * advance with Frames or Seconds and look at the result through Shown and OneShots. TearDown
 * undoes its part before the base fixture does.
 */
#pragma once
// A level's worth of game controller in code: the controller with its panels, sliders, texts and
// fade, the player with a camera, the health model and a few stalkers, on fresh stores and a
// content folder with the scenes the controller loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "play/game_controll.h"
#include "localization/localization_controller.h"
#include "tests/engine/scene/content_fixture.h"

class GameControllTest : public ContentFixture {
 protected:
  // Game over waits for the end of this clip, so the timing tests add it to their waits.
  static constexpr float kFadeInLength = 0.8f;
  // Seconds multiplies by 60, so this step and that factor must change together.
  static constexpr float kDt = 1 / 60.f;

  void SetUp() override {
    ContentFixture::SetUp();
    engine::Time::Reset();
    // A fixed seed repeats the same draws in each run, which keeps the random-paper tests stable
    // when they expect each outcome to come up. The listener's volume and pause flag are static as
    // well and TearDown does not touch them, so they are restored here.
    engine::Random::InitState(7);
    engine::AudioListener::volume = 1.f;
    engine::AudioListener::pause = false;
    for (const char* clip : {"CamOn", "CamOff", "CamChange"}) engine::AudioClips::Register(clip, 0.5f);
    Write("scenes/LoadingScene.json", R"({"scene": "LoadingScene", "objects": []})");
    Write("scenes/LoadingScene_1.json", R"({"scene": "LoadingScene_1", "objects": []})");
    Write("scenes/MENU.json", R"({"scene": "MENU", "objects": []})");
    LocalizationController::Reset();
    Write("Localizations/English.json",
          R"({"GamePlayScene": {"CameraName": "Camera {0}", "NoVideo": "No video now",
                                "NotEnoughGems": "A revive costs {0}, you have {1}"}})");
    ASSERT_TRUE(engine::SceneManager::LoadScene("LoadingScene"));
    BuildPlayer();
    BuildController();
  }

  void TearDown() override {
    LocalizationController::Reset();
    engine::AudioClips::Clear();
    engine::Time::Reset();
    ContentFixture::TearDown();
  }

  engine::GameObject* Panel(const char* name, bool active) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(active);
    return go;
  }
  engine::Text* TextWidget(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Text>();
  }
  engine::Slider* SliderWidget(const char* name, float max) {
    auto* s = engine::GameObject::Create(name)->AddComponent<engine::Slider>();
    s->maxValue = max;
    return s;
  }

  void BuildPlayer() {
    playerObject = engine::GameObject::Create("Player");
    playerObject->tag = "Player";
    playerObject->SetActive(false);  // woken once its references are set
    player = playerObject->AddComponent<PlayerController>();
    camera = engine::GameObject::Create("PlayerCamera");
    camera->transform().SetParent(&playerObject->transform(), false);
    player->cameraTransform = camera;
    health = engine::GameObject::Create("Health")->AddComponent<ScreenDamage>();
    player->script = health;
  }

  void BuildController() {
    controllerObject = engine::GameObject::Create("GameController");
    controllerObject->tag = "GameController";
    gc = controllerObject->AddComponent<GameControll>();
    player->gameControll = gc;
    // Waking the player waits for this point, so that it does not begin without its controller.
    playerObject->SetActive(true);

    gc->player = player;
    // The pause and cutscene panels start visible, so that tests can see the controller hide them;
    // the game-over and win panels start hidden for the opposite reason.
    gc->pausePanel = Panel("PausePanel", true);
    gc->gameOverPanel = Panel("GameOverPanel", false);
    gc->gameWinPanel = Panel("GameWinPanel", false);
    gc->gameControllPanel = Panel("GameControllPanel", true);
    gc->enemyEyesControllPanel = Panel("EnemyEyesPanel", false);
    gc->videcamControllPanel = Panel("VidecamPanel", false);
    gc->m_cutscenePanel = Panel("CutscenePanel", true);
    gc->volumeSlider = SliderWidget("VolumeSlider", 1);
    // The maximum matters: the default sensitivity is half of it, 5.
    gc->sensitivitySlider = SliderWidget("SensitivitySlider", 10);
    gc->m_TipText = TextWidget("Tip");
    gc->m_currentPapersCountText = TextWidget("Papers");
    gc->m_videcamRoomNameText = TextWidget("RoomName");
    gc->m_cutsceneTextArea = TextWidget("CutsceneText");
    gc->m_currentPicture = engine::GameObject::Create("PictureIcon")->AddComponent<engine::Image>();
    gc->m_videcamOnSound = {"CamOn"};
    gc->m_videcamOffSound = {"CamOff"};
    gc->m_videcamChangeSound = {"CamChange"};

    fade = engine::GameObject::Create("Fade")->AddComponent<engine::AnimationPlayer>();
    // With automatic play off, a playing clip must have been started by a call.
    fade->playAutomatically = false;
    engine::AnimationClip in;
    in.name = "FadeIn";
    in.length = kFadeInLength;
    fade->AddClip(in);
    engine::AnimationClip out;
    out.name = "FadeOut";
    out.length = 0.5f;
    fade->AddClip(out);
    gc->fadeScreen = fade;
    gc->fadeInAnimName = "FadeIn";
    gc->fadeOutAnimName = "FadeOut";
    // Differs from the LoadingScene that SetUp loads, so a test can tell that leaving the game
    // really changed the scene.
    gc->m_loadingSceneName = "LoadingScene_1";
    gc->m_mainMenuSceneName = "MENU";
  }

  // A stalker at a place, with its own head camera (switched off).
  Enemy* AddStalker(const char* name, engine::Vec3 at) {
    // The index in gc->enemy follows the order of calls, which the nearest-stalker tests count on.
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    Enemy* e = go->AddComponent<Enemy>();
    engine::GameObject* head = engine::GameObject::Create(std::string(name) + "Head");
    head->transform().SetParent(&go->transform(), false);
    head->SetActive(false);
    e->m_enemyHeadCamera = head;
    gc->enemy.push_back(e);
    return e;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Frame(kDt);
  }
  // Rounds to the nearest whole frame: 1.15 s gives 69 frames and 0.15 s gives 9. It counts frames
  // and not game time, so the same number runs while the time scale is 0.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  // One-shot sounds of a clip now playing, by where they play.
  std::vector<engine::Vec3> OneShots(const std::string& clip) const {
    std::vector<engine::Vec3> at;
    for (auto* src : engine::FindObjectsOfType<engine::AudioSource>())
      if (src->clip.name == clip) at.push_back(src->transform().position());
    return at;
  }

  // A reference whose object is gone counts as hidden, and the state of the parents is not
  // considered.
  bool Shown(const engine::Ref<engine::GameObject>& go) const { return go.Get() && go.Get()->activeSelf(); }

  // Plain pointers to objects that live in the engine world. Once a test has had the player or
  // controller destroyed, it must look them up by tag instead of using these.
  engine::GameObject* playerObject = nullptr;
  engine::GameObject* camera = nullptr;
  engine::GameObject* controllerObject = nullptr;
  PlayerController* player = nullptr;
  ScreenDamage* health = nullptr;
  GameControll* gc = nullptr;
  engine::AnimationPlayer* fade = nullptr;
};
