#pragma once
// The menu's experience (XP) chooser of level, monster mode and difficulty, with the entries XP
// unlocks, the returned-from-game summary (a level just left adds its experience), and the
// volume and sensitivity settings.
#include <cstdint>
#include <string>
#include <vector>

#include "enemies/setup_records.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

class MainMenu : public engine::Component {
  MURK_COMPONENT(MainMenu, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::Slider>, volumeSlider);
  MURK_FIELD(engine::Ref<engine::Slider>, sensitivitySlider);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_lockImageObject);
  MURK_FIELD(engine::Ref<engine::Button>, m_playButton);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_startGameWindow);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_setupGameWindow);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_returnedFormGameWindow);
  MURK_FIELD(engine::Ref<engine::Text>, m_plus_Xp_text);
  MURK_FIELD(engine::Ref<engine::Text>, m_collectedPicturesCountText);
  MURK_FIELD(std::string, m_loadingSceneName) = "LoadingScene_N";
  MURK_FIELD(std::vector<LevelSetup>, m_levels);
  MURK_FIELD(std::vector<EnemySetup>, m_enemys);
  MURK_FIELD(std::vector<DifficultSetup>, m_difficults);
  MURK_FIELD(int32_t, levelID) = 0;
  MURK_FIELD(int32_t, enemyID) = 0;
  MURK_FIELD(int32_t, difficultID) = 0;
  MURK_FIELD(engine::Ref<engine::Text>, m_xp_text);
  MURK_FIELD(engine::Ref<engine::Text>, m_levelNameText);
  MURK_FIELD(engine::Ref<engine::Text>, m_levelDescriptionText);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_buyLevelIconGO);
  MURK_FIELD(engine::Ref<engine::Text>, m_levelPriceText);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_level_NotEnoughXP);
  MURK_FIELD(bool, m_selectedLevelIsLocked) = false;
  MURK_FIELD(engine::Ref<engine::Text>, m_enemyNameText);
  MURK_FIELD(engine::Ref<engine::Text>, m_enemyDescriptionText);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_buyEnemyIconGO);
  MURK_FIELD(engine::Ref<engine::Text>, m_enemyPriceText);
  MURK_FIELD(engine::Ref<engine::GameObject>, m_enemy_NotEnoughXP);
  MURK_FIELD(bool, m_selectedEnemyIsLocked) = false;
  MURK_FIELD(engine::Ref<engine::Text>, m_difficultNameText);
  MURK_FIELD(engine::Ref<engine::Text>, m_difficultDescriptionText);
  // Says why a start was refused (a level this build lacks).
  MURK_FIELD(engine::Ref<engine::Text>, messageText);
  // More places that show the XP total (the chooser's own line).
  MURK_FIELD(std::vector<engine::Ref<engine::Text>>, xpLabels);

  static inline int32_t m_XP = 0;

  // step > 0 the next entry, < 0 the previous one; the ends stay where they are.
  void ChangeLevel(int step);
  MURK_OP(ChangeLevel)
  void ChangeEnemy(int step);
  MURK_OP(ChangeEnemy)
  void ChangeDifficulty(int step);
  MURK_OP(ChangeDifficulty)
  // 1 buys the selected level with XP, 2 the selected monster mode.
  void BuyMode(int modeID);
  MURK_OP(BuyMode)
  void ApplyConfig();
  MURK_OP(ApplyConfig)
  void ClearAllSaves();
  MURK_OP(ClearAllSaves)
  void StartGame();
  MURK_OP(StartGame)
  void QuitGame();
  MURK_OP(QuitGame)
  // Back from the summary to the start window.
  void CloseSummary();
  MURK_OP(CloseSummary)
  void UpdateGameInfo();
  MURK_OP(UpdateGameInfo)

  // An entry's name or description: a "Section/Key" of the text tables is read in the current
  // language; any other text is shown as it is.
  static std::string Shown(const std::string& text);
  static std::string LevelLockKey(const LevelSetup& level) { return level.m_sceneName + "LockState"; }
  static std::string EnemyLockKey(const EnemySetup& e) { return "Enemy" + std::to_string(e.m_enemyModeId) + "LockState"; }

  void Awake() override;

 private:
  void ShowLevel();
  void ShowEnemy();
  void ShowDifficulty();
  engine::Task LoadAsync(std::string scene);
  LevelSetup* SelectedLevel();
  EnemySetup* SelectedEnemy();
  bool starting_ = false;
};
