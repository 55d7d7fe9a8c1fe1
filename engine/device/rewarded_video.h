#pragma once
// The platform's rewarded-video service, as this build has it: no network. Headless, a showing
// ends one frame later the way `outcome` says, and `available` says whether there is a video at
// all; tests and runner scripts set both. In the window (sponsorPanel set by the window host) a
// showing puts up a short "sponsor" panel (DevicePanels) that the player may skip; when it runs
// out the reward is granted. Events come on the main thread, from this component's frame step.
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace engine {

class RewardedVideo : public Component {
  MURK_COMPONENT(RewardedVideo, Component)
 public:
  MURK_NESTED_ENUM(Outcome, Rewarded, Skipped, ShowFailed)

  MURK_FIELD(bool, available) = true;                   // a video is loaded and can be shown
  MURK_FIELD(Outcome, outcome) = Outcome::Rewarded;     // how a headless showing ends
  MURK_FIELD(float, sponsorSeconds) = 5;                // the panel's length, in real seconds
  MURK_FIELD(std::string, placement) = "DefaultRewardedVideo";
  MURK_FIELD(std::string, rewardName) = "Reward";
  MURK_FIELD(int, rewardAmount) = 1;
  MURK_FIELD(std::string, userId);
  MURK_FIELD(bool, initialized) = false;
  MURK_FIELD(bool, showing) = false;
  MURK_FIELD(int, loadRequests) = 0;
  MURK_FIELD(int, rewardsGranted) = 0;
  // The sponsor panel's texts, in the game's language (the game sets them); {0} is the seconds left.
  MURK_FIELD(std::string, panelTitle) = "A word from our sponsor";
  MURK_FIELD(std::string, panelCountdown) = "Your reward in {0} s";
  MURK_FIELD(std::string, panelSkip) = "Skip";

  // Set once by the window host: showings put up the sponsor panel instead of ending at once.
  static inline bool sponsorPanel = false;

  // Service events. Availability is reported when it changes (and once after Init).
  std::function<void()> onInitialized;
  std::function<void(bool)> onAvailabilityChanged;
  std::function<void()> onOpened, onStarted, onEnded, onClosed;
  std::function<void(const std::string& placement, const std::string& name, int amount)> onRewarded;
  std::function<void(const std::string& reason)> onShowFailed;

  void Init(std::string forUserId);
  bool IsAvailable() const { return initialized && available && !showing; }
  MURK_OP(IsAvailable)
  // Asks for a video; there is no network here, so availability stays as set.
  void Load();
  MURK_OP(Load)
  // False, with a show-failed event, when nothing can be shown now.
  bool Show();
  MURK_OP(Show)
  // The viewer closes the video early: closed, no reward.
  void Skip();
  MURK_OP(Skip)

  // The sponsor panel while it is up (window only), for the host and tests.
  GameObject* SponsorPanel() const { return panel_.Get(); }

  void Update() override;
  void OnDestroy() override;

 private:
  void Finish(Outcome how);
  void OpenPanel();
  void ClosePanel();
  void UpdateCountdown();

  Ref<GameObject> panel_;
  std::function<void(const std::string&)> setCountdown_;
  float remaining_ = 0;
  bool reportedInit_ = false;
  bool reportedAvailable_ = false;
  bool pendingHeadless_ = false;
};

}  // namespace engine
