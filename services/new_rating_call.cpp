/*
 * Shows the platform's rate prompt, once after a delay and again whenever asked. Awake starts the
 * timed request, and both public requests go through Ask, which fills in the localized texts
 * before showing the prompt.
 */
#include "services/new_rating_call.h"

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/coroutine.h"
#include "localization/localization_controller.h"

MURK_REGISTER(NewRatingCall)

engine::RatePrompt* NewRatingCall::Prompt() {
  engine::RatePrompt* p = GetComponent<engine::RatePrompt>();
  // Adds the prompt on first use and returns the same component afterwards.
  return p ? p : gameObject()->AddComponent<engine::RatePrompt>();
}

void NewRatingCall::Awake() {
  Prompt();  // counts this launch before anything asks
  StartCoroutine(ShowAfterDelay(), "ShowAfterDelay");
}

engine::Task NewRatingCall::ShowAfterDelay() {
  co_await engine::Wait(kDelay);
  ShowRatePopup();
}

void NewRatingCall::Ask(bool force) {
  engine::RatePrompt* p = Prompt();
  p->title = LocalizationController::Text("Services", "RateTitle");
  p->body = LocalizationController::Text("Services", "RateBody");
  p->rateLabel = LocalizationController::Text("Services", "RateNow");
  p->laterLabel = LocalizationController::Text("Services", "RateLater");
  // An unforced request leaves it to the prompt whether anything appears.
  p->Show(force);
}

void NewRatingCall::ShowRatePopup() {
  Ask(false);
  engine::Log::Message("Called Rate");
}

void NewRatingCall::ForceRatingPopUp() { Ask(true); }
