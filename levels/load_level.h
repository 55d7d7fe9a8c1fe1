#pragma once
// The loading screen of "LoadingScene" and "LoadingScene_N": a random phrase on the player's
// curtain for four seconds, then the destination loads in the background while the level is
// recorded as reached. "LoadingScene" goes where the game controller's loadLevel says,
// "LoadingScene_N" where the stored "LevelLoad" says.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class LoadLevel : public engine::Component {
  MURK_COMPONENT(LoadLevel, engine::Component)
 public:
  static constexpr float kPhraseTime = 4;
  static constexpr int kPhraseCount = 10;  // the terms "Message1" to "Message10"

  MURK_FIELD(engine::Ref<engine::GameObject>, gameControlVar);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(engine::Ref<engine::GameObject>, mainCamera);
  MURK_FIELD(bool, adsPassou) = false;
  MURK_FIELD(engine::Ref<engine::Component>, colorGrader);
  MURK_FIELD(std::string, hexColor) = "BFDFF8";
  MURK_FIELD(bool, sceneN) = false;
  MURK_FIELD(std::vector<std::string>, phrases);
  MURK_FIELD(std::string, randomPhrase);
  // The screen's own phrase (seen when no player came along, from the menu) and progress bar.
  MURK_FIELD(engine::Ref<engine::Text>, phraseText);
  MURK_FIELD(engine::Ref<engine::Image>, progressBar);

  void Awake() override;
  void Start() override;

  // The background load once it has begun (null before), for its progress.
  const std::shared_ptr<engine::AsyncOperation>& Loading() const { return loading_; }
  // "BFDFF8" -> (0.749, 0.875, 0.973, 1); digits that are not hexadecimal read as 0.
  static engine::Color ColorFromHex(const std::string& hex);

 private:
  engine::Task LoadLevelByController();
  engine::Task LoadLevelByStore();
  void ShowPhrase();
  engine::Task WaitShowingProgress();
  void ShowProgress(float fill);
  // A destination that is no scene of the game is never loaded nor recorded: the first level
  // (for a stored choice) or the menu takes its place, and the log says so.
  static std::string SafeDestination(const std::string& destination, bool levelFallback);
  bool BeginLoading(const std::string& destination);
  void LeaveForTheMenu(const std::string& destination);
  bool SceneRead() const;
  void SetBackground(engine::Color c);
  void ListenerOn();
  std::shared_ptr<engine::AsyncOperation> loading_;
  bool recording_ = false;
};
