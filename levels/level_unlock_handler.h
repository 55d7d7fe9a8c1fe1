#pragma once
// The level-select screen's logic: the catalogue of twelve levels with their keys, the choice of
// level and difficulty, and the start of a game. It mirrors the cloud's level flags into the
// preference store when it is created, so that the buttons see progress made on another device.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

class LevelUnlockHandler : public engine::Component {
  MURK_COMPONENT(LevelUnlockHandler, engine::Component)
 public:
  MURK_NESTED_ENUM(GameLevel, Level0, PoolRooms, HabitableZone, PipeDream, Level94, TheEnd, DarkPoolRooms, LevelFun,
                   RunForLife, KittyHouse, TrueEnd, Prologue)
  MURK_NESTED_ENUM(Difficulty, Easy, Medium, Hard)

  static constexpr const char* DifficultyKey = "GameDifficulty";
  static constexpr const char* LevelKey = "GameLevel";

  MURK_FIELD(engine::Ref<engine::Text>, versionText);
  // Says why a start was refused (a level whose scene this build does not have yet).
  MURK_FIELD(engine::Ref<engine::Text>, messageText);
  // Shows the chosen level and difficulty.
  MURK_FIELD(engine::Ref<engine::Text>, choiceText);

  void SetLevelByString(std::string levelName);
  MURK_OP(SetLevelByString)
  GameLevel GetCurrentLevel();
  static GameLevel GetGameLevelFromString(const std::string& levelName);
  // The level's key (its scene name); empty for the prologue and any value outside 0..10.
  static std::string GetLevelKey(GameLevel level);
  static bool HasLevel(GameLevel level);
  void SetLevel(GameLevel level);
  void UnlockLevel(GameLevel level);
  void SetDifficulty(Difficulty difficulty);
  Difficulty GetDifficulty();

  void SetLevelToLevel0() { SetLevel(GameLevel::Level0); }
  MURK_OP(SetLevelToLevel0)
  void SetLevelToPoolrooms() { SetLevel(GameLevel::PoolRooms); }
  MURK_OP(SetLevelToPoolrooms)
  void SetLevelToHabitableZone() { SetLevel(GameLevel::HabitableZone); }
  MURK_OP(SetLevelToHabitableZone)
  void SetLevelToPipeDream() { SetLevel(GameLevel::PipeDream); }
  MURK_OP(SetLevelToPipeDream)
  void SetLevelToLevel94() { SetLevel(GameLevel::Level94); }
  MURK_OP(SetLevelToLevel94)
  void SetLevelToTheEnd() { SetLevel(GameLevel::TheEnd); }
  MURK_OP(SetLevelToTheEnd)
  void SetLevelToDarkPoolrooms() { SetLevel(GameLevel::DarkPoolRooms); }
  MURK_OP(SetLevelToDarkPoolrooms)
  void SetLevelToLevelFun() { SetLevel(GameLevel::LevelFun); }
  MURK_OP(SetLevelToLevelFun)
  void SetLevelToRunForLife() { SetLevel(GameLevel::RunForLife); }
  MURK_OP(SetLevelToRunForLife)
  void SetLevelToTrueEnd() { SetLevel(GameLevel::TrueEnd); }
  MURK_OP(SetLevelToTrueEnd)

  void SetDifficultyToEasy();
  MURK_OP(SetDifficultyToEasy)
  void SetDifficultyToMedium();
  MURK_OP(SetDifficultyToMedium)
  void SetDifficultyToHard();
  MURK_OP(SetDifficultyToHard)

  void StartGame();
  MURK_OP(StartGame)
  void LoadS(std::string sceneName);
  MURK_OP(LoadS)
  void LoadLobbySceneAsyncMenu() { LoadS("MainMenu"); }
  MURK_OP(LoadLobbySceneAsyncMenu)
  void ExitGame();
  MURK_OP(ExitGame)
  void OpenChatInvite();
  MURK_OP(OpenChatInvite)
  void OpenSocialPage();
  MURK_OP(OpenSocialPage)

  // True when levelName is one of the eleven level keys and its cloud flag is 1.
  static bool IsLevelUnlockedInCloud(const std::string& levelName);
  static void MirrorCloudLevelFlags();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Task LoadScene(std::string sceneName);
  void Say(const std::string& message);
};

// The links the two link buttons open (configuration, not scene data).
inline constexpr const char* kChatInviteLink = "https://murkhaven.example/chat";
inline constexpr const char* kSocialPageLink = "https://murkhaven.example/news";
