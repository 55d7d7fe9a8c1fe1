#include "services/call_rate.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/scene/reflection_codecs.h"
#include "engine/scene/coroutine.h"
#include "localization/localization_controller.h"

MURK_REGISTER(CallRate)

using engine::Log;

void CallRate::Start() {
  engine::StoreReview* review = GetComponent<engine::StoreReview>();
  if (!review) review = gameObject()->AddComponent<engine::StoreReview>();
  reviewManager = review;
}

void CallRate::RequestReview() { StartCoroutine(RequestReviewFlow(), "RequestReviewFlow"); }

engine::Task CallRate::RequestReviewFlow() {
  engine::StoreReview* review = reviewManager.Require("reviewManager");
  if (!review) co_return;
  // Shared with the callback: the client may answer after this flow was stopped.
  auto answer = std::make_shared<std::pair<bool, std::pair<int, std::string>>>();
  review->RequestReviewFlow([answer](int error, std::string ticket) { *answer = {true, {error, std::move(ticket)}}; });
  // A plain pointer in the condition: this compiler destroys a co_await's temporaries twice, which
  // a shared_ptr copy does not survive. The frame keeps answer alive across the wait.
  auto* got = answer.get();
  co_await engine::Until([got] { return got->first; });
  if (answer->second.first != 0) {
    Log::Warning("Error requesting review: {}", answer->second.first);
    co_return;
  }
  playReviewInfo = answer->second.second;
  StartCoroutine(LaunchReviewFlow(), "LaunchReviewFlow");
}

engine::Task CallRate::LaunchReviewFlow() {
  engine::StoreReview* review = reviewManager.Require("reviewManager");
  if (!review) co_return;
  review->title = LocalizationController::Text("Services", "ReviewTitle");
  review->body = LocalizationController::Text("Services", "ReviewBody");
  review->laterLabel = LocalizationController::Text("Services", "RateLater");
  auto result = std::make_shared<std::pair<bool, int>>();
  review->LaunchReviewFlow(playReviewInfo, [result](int error) { *result = {true, error}; });
  auto* got = result.get();
  co_await engine::Until([got] { return got->first; });
  playReviewInfo.clear();
  if (result->second != 0) Log::Warning("Error launching review flow: {}", result->second);
}
