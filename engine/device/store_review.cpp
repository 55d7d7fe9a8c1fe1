/*
 * Answers review requests and runs the star question, reporting through callbacks.
 * RequestReviewFlow only stores its callback, and Update answers it with a ticket or an error.
 * LaunchReviewFlow opens a dialog or leaves the result to Update, and both routes finish in
 * Finish.
 */
#include "engine/device/store_review.h"

#include "engine/base/log.h"
#include "engine/device/device_panels.h"
#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(StoreReview)

void StoreReview::RequestReviewFlow(std::function<void(int, std::string)> done) {
  requestDone_ = std::move(done);
  requestPending_ = true;
}

void StoreReview::LaunchReviewFlow(std::string ticket, std::function<void(int)> done) {
  launchDone_ = std::move(done);
  error_ = ticket.empty() ? -1 : launchError;  // a flow needs the ticket of a request
  ++flowsLaunched;
  // An error opens no dialog even in the window; it takes the headless route and is reported from
  // Update.
  if (error_ != 0 || !dialogs) {
    launchPending_ = true;
    headlessLaunch_ = true;
    return;
  }
  std::vector<std::string> buttons;
  std::string stars;
  // The string grows by one star per turn, so button 0 shows one star and button 4 shows five.
  // Index 5 is the later button, which Finish receives as 0 stars.
  for (int i = 0; i < 5; ++i) buttons.push_back(stars += "\u2605");
  buttons.push_back(laterLabel);
  Ref<StoreReview> self(this);
  dialog_ = DevicePanels::OpenDialog({"StoreReview", title, body, buttons}, [self](int i) {
    if (StoreReview* r = self.Get()) r->Finish(i < 5 ? i + 1 : 0);
  });
  launchPending_ = true;
}

void StoreReview::Finish(int stars) {
  launchPending_ = false;
  DevicePanels::Close(dialog_);
  if (error_ == 0 && stars > 0) {
    lastStars = stars;
    Log::Message("Store review: {} stars", stars);
  }
  auto done = std::move(launchDone_);
  // Emptied before the call, so the callback can launch another flow without its new callback
  // being wiped afterwards.
  launchDone_ = nullptr;
  if (done) done(error_);
}

void StoreReview::Update() {
  if (requestPending_) {
    requestPending_ = false;
    auto done = std::move(requestDone_);
    requestDone_ = nullptr;
    if (done) done(requestError, requestError == 0 ? "review-ticket-" + std::to_string(++tickets_) : std::string());
  }
  if (launchPending_ && headlessLaunch_) {
    headlessLaunch_ = false;
    Finish(error_ == 0 ? scriptedStars : 0);
  }
}

void StoreReview::OnDestroy() { DevicePanels::Close(dialog_); }

}  // namespace engine
