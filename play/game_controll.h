#pragma once
// The hub of a play-through: pause, tips, picture goal and paper effects, the enemy-eyes and
// security-camera views, death, revive, win and leaving the level. It lives on the object tagged
// "GameController", survives scene loads and is destroyed with the player on the way to the menu.
#include <cstdint>
#include <string>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/enemy_modes.h"
#include "engine/animation/animation_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "play/picture_paper_effect.h"
#include "play/player_controller.h"
#include "play/screen_damage.h"
#include "play/videcam.h"

class GameControll : public engine::Component {
  MURK_COMPONENT(GameControll, engine::Component)
 public:
  static constexpr int kReviveGemsPrice = 12;
  static constexpr float kReviveHealth = 50;
  static constexpr float kKillAnimTime = 1.2f;

  MURK_FIELD(bool, m_mobileTouchInput) = false;
  MURK_FIELD(engine::Ref<PlayerController>, player);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_spawner);  // carries the level's ItemsSpawner
  MURK_FIELD(engine::Ref<engine::GameObject>, inventory);  // carries the key-item slot Inventory
  MURK_FIELD(bool, pause) = false;
  MURK_FIELD(std::string, m_loadingSceneName);
  MURK_FIELD(std::string, m_mainMenuSceneName);
  MURK_FIELD(std::vector<DifficultyModes>, m_difficultyModes);
  MURK_FIELD(std::string, loadLevel);
  MURK_FIELD(engine::Ref<engine::Text>, m_eyesPillsCountText);
  MURK_FIELD(std::vector<engine::Ref<Enemy>>, enemy);
  MURK_FIELD(engine::Ref<engine::AnimationPlayer>, m_eyesPillsAnimationUI);
  MURK_FIELD(std::string, m_addEyesPillsAnimation);
  MURK_FIELD(int32_t, m_eyesCount) = 0;
  MURK_FIELD(float, m_maxWatchTime) = 10;
  MURK_FIELD(float, m_currentWatchTime) = 0;
  MURK_FIELD(bool, m_isOnEnemyEyesView) = false;
  MURK_FIELD(std::vector<EnemyModes>, m_enemyModes);
  MURK_FIELD(engine::AudioClipRef, m_videcamChangeSound);
  MURK_FIELD(engine::AudioClipRef, m_videcamOnSound);
  MURK_FIELD(engine::AudioClipRef, m_videcamOffSound);
  MURK_FIELD(bool, m_isOnSecurityCamerasView) = false;
  MURK_FIELD(std::vector<Videcam>, m_videcams);
  MURK_FIELD(engine::Ref<engine::GameObject>, videcamControllPanel);
  MURK_FIELD(engine::Ref<engine::Text>, m_videcamRoomNameText);
  MURK_FIELD(int32_t, m_currentVidecam) = 0;
  MURK_FIELD(engine::Ref<ScreenDamage>, screenDamage);
  MURK_FIELD(engine::Ref<engine::AnimationPlayer>, fadeScreen);
  MURK_FIELD(std::string, fadeOutAnimName);
  MURK_FIELD(std::string, fadeInAnimName);
  MURK_FIELD(engine::Ref<engine::GameObject>, enemyEyesControllPanel);
  MURK_FIELD(engine::Ref<engine::GameObject>, gameControllPanel);
  MURK_FIELD(engine::Ref<engine::GameObject>, pausePanel);
  MURK_FIELD(engine::Ref<engine::GameObject>, gameOverPanel);
  MURK_FIELD(engine::Ref<engine::GameObject>, gameWinPanel);
  MURK_FIELD(engine::Ref<engine::Slider>, volumeSlider);
  MURK_FIELD(engine::Ref<engine::Slider>, sensitivitySlider);
  MURK_FIELD(engine::Ref<engine::GameObject>, theHub);
  MURK_FIELD(engine::Ref<engine::Text>, deadText);
  MURK_FIELD(engine::Ref<engine::Text>, family);
  MURK_FIELD(engine::Ref<engine::Text>, continueText);
  MURK_FIELD(engine::Ref<engine::Text>, m_TipText);
  MURK_FIELD(float, m_TipShowTime) = 3;
  MURK_FIELD(std::string, tipToShow);
  MURK_FIELD(engine::Ref<engine::Image>, m_currentPicture);
  MURK_FIELD(engine::SpriteRef, m_nextPicture);
  MURK_FIELD(engine::Ref<engine::Text>, m_currentPapersCountText);
  MURK_FIELD(int32_t, m_needPicturesCount) = 0;
  MURK_FIELD(int32_t, m_currenPicturestCount) = 0;
  MURK_FIELD(engine::Ref<engine::AnimationPlayer>, m_paperPicturesAnimationUI);
  MURK_FIELD(std::string, m_addPaperPictureAnimation);
  MURK_FIELD(int32_t, m_currentEffect) = PicturePaperEffect::Null;
  MURK_FIELD(std::string, m_cutsceneText);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_cutscenePanel);
  MURK_FIELD(float, m_printSpeed) = 0.05f;
  MURK_FIELD(engine::Ref<engine::Text>, m_cutsceneTextArea);
  MURK_FIELD(std::vector<engine::AudioClipRef>, m_printSound);
  MURK_FIELD(engine::AudioClipRef, m_printSpaceSound);
  MURK_FIELD(float, m_gameHadrnesMultip) = 1;
  MURK_FIELD(bool, m_cutsceneEnded) = false;
  MURK_FIELD(int32_t, m_charID) = 0;
  MURK_FIELD(int32_t, m_charCount) = 0;
  MURK_FIELD(bool, m_cantPrint) = false;
  MURK_FIELD(engine::Ref<engine::GameObject>, gameController);
  MURK_FIELD(engine::Ref<engine::GameObject>, playerBody);
  // Scene. Says on the game-over panel why a revive did not happen (too few gems, no video).
  MURK_FIELD(engine::Ref<engine::Text>, reviveMessage);

  // Settings.
  void PrepareGame();
  MURK_OP(PrepareGame)
  void ConfigureApply();
  MURK_OP(ConfigureApply)
  void LevelLoader();
  MURK_OP(LevelLoader)
  // A level begins: what the player carries stays (health, eye pills, the bag), the level left
  // behind does not (its paper count and effect, its monsters and cameras, a pause, a view, the
  // end panels and their locks). Called by the level's LevelManager before PrepareGame.
  void BeginLevel();
  MURK_OP(BeginLevel)

  // Mode records: list index of the first record with the id, or -1.
  int GetEnemyModeById(int id);
  MURK_OP(GetEnemyModeById)
  int GetDifficultyModeById(int id);
  MURK_OP(GetDifficultyModeById)

  // Cutscene.
  void SkipCutscene();
  MURK_OP(SkipCutscene)

  // Picture papers and their effects.
  void SetEffect(int effectType);
  MURK_OP(SetEffect)
  void DisableCurrentEffect(int effectType);
  MURK_OP(DisableCurrentEffect)
  void AddEyePills(int cnt);
  MURK_OP(AddEyePills)
  void AddPaperPicture();
  MURK_OP(AddPaperPicture)
  void ChangePaperPictureIcon();
  MURK_OP(ChangePaperPictureIcon)
  bool SomeEnemySeePlayer();
  MURK_OP(SomeEnemySeePlayer)

  // Pause and the special views.
  void PauseGame();
  MURK_OP(PauseGame)
  void SetEnemyEyes();
  MURK_OP(SetEnemyEyes)
  void SetSecurityCameras();
  MURK_OP(SetSecurityCameras)
  void SetSecurityCamerasChange(int id);
  MURK_OP(SetSecurityCamerasChange)
  int GetNearestEnemy();
  MURK_OP(GetNearestEnemy)
  void ResetPlayerStates();
  MURK_OP(ResetPlayerStates)

  // Leaving the level.
  void ReturnMenu();
  MURK_OP(ReturnMenu)
  void MenuReturn();
  MURK_OP(MenuReturn)
  void MainMenuExit(int type);
  MURK_OP(MainMenuExit)

  // Death, game over, revive and win.
  void GameOver();
  MURK_OP(GameOver)
  void ReviveButton();
  MURK_OP(ReviveButton)
  void ReviveGems();
  MURK_OP(ReviveGems)
  void Revive();
  MURK_OP(Revive)
  void TeleportEnemies(bool isReviving);
  MURK_OP(TeleportEnemies)
  void TurnDay();
  MURK_OP(TurnDay)
  void GameWin();
  MURK_OP(GameWin)
  void ActivateRunes();
  MURK_OP(ActivateRunes)

  // Shows tipToShow; the reason codes are accepted and not used. Scene data calls the bare form.
  void ShowTip(int itemId, int type);
  void ShowTip() { ShowTip(0, 0); }
  // ShowTip is overloaded, so its bare name would be ambiguous here; the spelled-out signature
  // selects the form without arguments.
  MURK_OP_SIG(ShowTip, void (Self::*)())
  void ScreenFade(int state);
  MURK_OP(ScreenFade)

  // Timed sequences.
  engine::Task WaitForTip();
  // ShowTip starts this and keeps the handle in tipHide_. A run started elsewhere would not be
  // stopped by the next tip and could clear its text early.
  MURK_OP(WaitForTip)
  engine::Task WaitKillAnim(float killTime);
  MURK_OP(WaitKillAnim)
  engine::Task WaitCharPrintTime(float speed);
  MURK_OP(WaitCharPrintTime)
  engine::Task WaitCutscene();
  MURK_OP(WaitCutscene)
  engine::Task WaitFadeAnim(std::string name);
  MURK_OP(WaitFadeAnim)

  void Awake() override;
  void Start() override;
  void Update() override;
  // Leaving the window pauses a game in play, so nothing happens to the player unseen.
  void OnApplicationFocus(bool hasFocus) override;

  // In play: not paused, dead, won, or in a view or screen that locks the player. The pointer
  // is locked and hidden exactly then (mouse look), and free over every panel.
  bool IsPlaying() const;

 private:
  void ApplyPointer();
  void SayOnGameOver(const std::string& why);
  // A tip for the controller of the next level load, when this one goes with the scene.
  static inline std::string tipAfterLoad_;
  static void SelectForKeys(engine::GameObject* first);
  static void SetShown(const engine::Ref<engine::GameObject>& panel, bool on, const char* what);
  int pointerLocked_ = -1;  // what the pointer was last set to; -1 not yet
  void Unpause();
  int LevelExperience(int type) const;
  void EndEnemyEyesView();
  void EndSecurityCamerasView();
  void SwapToView(const engine::Ref<engine::GameObject>& viewPanel, const char* what, bool on);
  void SetPlayerCameraActive(bool on);
  void ShowVidecam(int index);
  void PlayAt(const engine::AudioClipRef& clip, engine::Vec3 position);
  void ApplyPickedEffect(int effectType);
  void PlayClip(const engine::Ref<engine::AnimationPlayer>& anim, const std::string& clip);

  // The pending hide of the current tip. ShowTip tests IsRunning before stopping it, since the
  // first tip has no earlier hide and a finished one needs no stop.
  engine::Coroutine tipHide_{};
};
