#include "engine/device/rewarded_video.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/device/device_dialog.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

MURK_REGISTER(RewardedVideo)

namespace {

constexpr int kPanelSortingOrder = 1000;  // above every game canvas

template <typename F> void Raise(const F& fn) {
  if (fn) fn();
}

Text* Label(GameObject* go, std::string text, int size) {
  Text* t = go->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->alignment = Text::Anchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

}  // namespace

void RewardedVideo::Init(std::string forUserId) {
  userId = std::move(forUserId);
  initialized = true;
}

void RewardedVideo::Load() { ++loadRequests; }

bool RewardedVideo::Show() {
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
  if (remaining_ <= 0) Finish(Outcome::Rewarded);
  else UpdateCountdown();
}

void RewardedVideo::Finish(Outcome how) {
  showing = false;
  pendingHeadless_ = false;
  ClosePanel();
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
  GameObject* root = GameObject::Create("SponsorPanel", World::Get().PersistentScene());
  root->AddComponent<UIRect>();
  root->AddComponent<Canvas>()->sortingOrder = kPanelSortingOrder;

  GameObject* backdrop = DeviceDialog::Child("Backdrop", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Opaque: nothing of the game shows through, and it catches the taps behind it.
  backdrop->AddComponent<Panel>()->color = Color{0.05f, 0.05f, 0.06f, 1};

  Label(DeviceDialog::Child("Title", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1200, 120}), panelTitle, 64);
  countdown_ = Label(DeviceDialog::Child("Countdown", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {1200, 80}), "", 40);

  GameObject* skip = DeviceDialog::Child("Skip", root, {1, 1}, {1, 1}, {-180, -90}, {240, 100});
  skip->AddComponent<Image>()->color = Color{0.25f, 0.25f, 0.28f, 1};
  Ref<RewardedVideo> self(this);
  skip->AddComponent<Button>()->onClick.AddListener([self] {
    if (RewardedVideo* v = self.Get()) v->Skip();
  });
  Label(DeviceDialog::Child("Label", skip, {0, 0}, {1, 1}, {0, 0}, {0, 0}), panelSkip, 40);

  panel_ = root;
  UpdateCountdown();
}

void RewardedVideo::UpdateCountdown() {
  if (Text* t = countdown_.Get()) {
    std::string text = panelCountdown;
    std::string seconds = std::to_string(static_cast<int>(std::ceil(std::max(0.f, remaining_))));
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, seconds);
    t->text = text;
  }
}

void RewardedVideo::ClosePanel() {
  if (GameObject* p = panel_.Get()) Destroy(p);
  panel_.Reset();
  countdown_.Reset();
}

Button* RewardedVideo::SkipButton() const {
  GameObject* p = panel_.Get();
  if (!p) return nullptr;
  for (Button* b : p->GetComponentsInChildren<Button>(true)) return b;
  return nullptr;
}

void RewardedVideo::OnDestroy() { ClosePanel(); }

}  // namespace engine
