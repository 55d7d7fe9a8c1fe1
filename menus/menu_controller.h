#pragma once
// The menu scene's controller: the balances and shop counters, the cloud load at each menu
// start, the menu-start count, outside links, and the ways into the game (the house, the level
// select, the loading scene of the chosen level, or on at the last level reached).
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class OfferWallPanel;

class MenuController : public engine::Component {
  MURK_COMPONENT(MenuController, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, saveVariables);
  MURK_FIELD(std::string, sceneToLoad);
  MURK_FIELD(engine::Ref<engine::Image>, fadeOut);
  MURK_FIELD(engine::Ref<engine::Text>, version);
  MURK_FIELD(engine::Ref<engine::Text>, gemsValue);
  MURK_FIELD(engine::Ref<engine::Text>, goldValue);
  MURK_FIELD(engine::Ref<engine::Text>, valueBattery);
  MURK_FIELD(engine::Ref<engine::Text>, valueAlmond);
  MURK_FIELD(engine::Ref<engine::Text>, valueRadio);
  MURK_FIELD(engine::Ref<engine::GameObject>, gameController);
  MURK_FIELD(engine::Ref<engine::GameObject>, player);
  MURK_FIELD(std::string, setLevel);
  MURK_FIELD(engine::Ref<engine::GameObject>, desktopStoreRedirect);
  MURK_FIELD(engine::Ref<engine::GameObject>, otherGameRedirect);
  // The review prompt panel, shown from the second menu start on.
  MURK_FIELD(engine::Ref<engine::GameObject>, ratingOBJ);
  // Says why a way into the game was refused.
  MURK_FIELD(engine::Ref<engine::Text>, messageText);
  MURK_FIELD(engine::Ref<OfferWallPanel>, offerWallPanel);

  static constexpr float kFadeTime = 2;

  void LoadGame();
  MURK_OP(LoadGame)
  void LoadGameN();
  MURK_OP(LoadGameN)
  // On at the last level reached ("Level 0" when none is stored or it is no level of the game).
  void ContinueGame();
  MURK_OP(ContinueGame)
  // The level-select screen.
  void OpenLevelSelect();
  MURK_OP(OpenLevelSelect)
  void SetLevel();
  MURK_OP(SetLevel)
  // The review prompt, once the player came back for a second time.
  void CallRating();
  MURK_OP(CallRating)
  void ShowOffer();
  MURK_OP(ShowOffer)
  void OpenRate();
  MURK_OP(OpenRate)
  void OpenCommunityInvite();
  MURK_OP(OpenCommunityInvite)
  void OpenDesktopStorePage();
  MURK_OP(OpenDesktopStorePage)
  void OpenOtherGamePage();
  MURK_OP(OpenOtherGamePage)
  void MirrorCloudLevelFlags();
  MURK_OP(MirrorCloudLevelFlags)
  void TestUnlock();
  MURK_OP(TestUnlock)
  void QuitGame();
  MURK_OP(QuitGame)

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Load(const std::string& scene, bool fade);  // refused when this build lacks the scene
  void Begin(const std::string& scene, bool fade);
  engine::Task LoadAsync(std::string scene);
  void Say(const std::string& message);
  bool loading_ = false;

 public:
  // The prompt comes at the first menu start of a run only: a return from each level must not nag.
  static inline bool ratingAsked_ = false;
};

// The links (configuration).
inline constexpr const char* kRateLink = "https://murkhaven.example/store";
inline constexpr const char* kCommunityLink = "https://murkhaven.example/community";
inline constexpr const char* kDesktopStoreLink = "https://murkhaven.example/desktop";
inline constexpr const char* kOtherGameLink = "https://murkhaven.example/other";
