/*
 * Simulates a rewarded video from Show to its closing event. Show either opens a sponsor panel
 * with a countdown or marks the showing to end in the next Update. Both ways, and Skip, meet in
 * Finish, which resets the state and raises the closing events. Init must come first, since
 * IsAvailable is false without it.
 */
#include "engine/device/rewarded_video.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/device/device_panels.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine {

MURK_REGISTER(RewardedVideo)

namespace {

template <typename F> void Raise(const F& fn) {
  if (fn) fn();
}

}  // namespace

void RewardedVideo::Init(std::string forUserId) {
  userId = std::move(forUserId);
  initialized = true;
}

void RewardedVideo::Load() { ++loadRequests; }

bool RewardedVideo::Show() {
  // A scripted ShowFailed refuses here, before any opened event; it is the only case that reaches
  // the last reason below.
  if (!IsAvailable() || outcome == Outcome::ShowFailed) {
    std::string reason = !initialized ? "the service is not initialised"
                         : showing    ? "a video is already showing"
                         : !available ? "no video is available"
                                      : "the video could not be shown";
    if (onShowFailed) onShowFailed(reason);
    return false;
  }
  showing = true;
  Raise(onOpened);
  Raise(onStarted);
  if (sponsorPanel) {
    OpenPanel();
  } else {
    pendingHeadless_ = true;  // ends in the next frame step, as a real service answers later
  }
  return true;
}

void RewardedVideo::Skip() {
  if (showing) Finish(Outcome::Skipped);
}

void RewardedVideo::Update() {
  if (initialized && !reportedInit_) {
    reportedInit_ = true;
    // Recorded together with the init report, so the same availability is not announced again in
    // the next frame.
    reportedAvailable_ = available;
    Raise(onInitialized);
    if (onAvailabilityChanged) onAvailabilityChanged(available);
  } else if (initialized && available != reportedAvailable_) {
    reportedAvailable_ = available;
    if (onAvailabilityChanged) onAvailabilityChanged(available);
  }
  if (!showing) return;
  if (pendingHeadless_) {
    pendingHeadless_ = false;
    Finish(outcome);
    return;
  }
  // The panel counts real time: a showing goes on while the game is paused.
  remaining_ -= Time::unscaledDeltaTime();
  // Running out always rewards; the scripted outcome plays no part in when or how a panel showing
  // ends.
  if (remaining_ <= 0) Finish(Outcome::Rewarded);
  else UpdateCountdown();
}

// State and panel are cleared before any event, so handlers already see the showing as over. A
// reward raises ended, rewarded, closed in that order; a skip raises closed alone.
void RewardedVideo::Finish(Outcome how) {
  showing = false;
  pendingHeadless_ = false;
  ClosePanel();
  // Reached when outcome was changed to ShowFailed after Show had already accepted a headless
  // showing.
  if (how == Outcome::ShowFailed) {
    if (onShowFailed) onShowFailed("the video stopped before its end");
    Raise(onClosed);
    return;
  }
  if (how == Outcome::Rewarded) {
    Raise(onEnded);
    ++rewardsGranted;
    if (onRewarded) onRewarded(placement, rewardName, rewardAmount);
  }
  Raise(onClosed);
}

void RewardedVideo::OpenPanel() {
  remaining_ = std::max(0.f, sponsorSeconds);
  Ref<RewardedVideo> self(this);
  // The button goes through a Ref that is checked on use, so a press that finds no component does
  // nothing.
  DevicePanels::Sponsor panel = DevicePanels::OpenSponsor(panelTitle, panelSkip, [self] {
    if (RewardedVideo* v = self.Get()) v->Skip();
  });
  panel_ = panel.root;
  setCountdown_ = std::move(panel.setCountdown);
  UpdateCountdown();
}

void RewardedVideo::UpdateCountdown() {
  if (!setCountdown_) return;
  std::string text = panelCountdown;
  // Rounds up, so 4.2 seconds left reads "5" and 0.3 reads "1"; zero does not appear while time
  // remains.
  std::string seconds = std::to_string(static_cast<int>(std::ceil(std::max(0.f, remaining_))));
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, seconds);
  setCountdown_(text);
}

void RewardedVideo::ClosePanel() {
  DevicePanels::Close(panel_);
  setCountdown_ = nullptr;
}

void RewardedVideo::OnDestroy() { ClosePanel(); }

}  // namespace engine
