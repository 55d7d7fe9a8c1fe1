#pragma once
// The store's review flow, asked for from a button: a request for a ticket, then the flow.
#include <string>

#include "engine/device/store_review.h"
#include "engine/scene/game_object.h"

class CallRate : public engine::Component {
  MURK_COMPONENT(CallRate, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::StoreReview>, reviewManager);
  MURK_FIELD(std::string, playReviewInfo);

  void RequestReview();
  MURK_OP(RequestReview)

  void Start() override;

 private:
  engine::Task RequestReviewFlow();
  engine::Task LaunchReviewFlow();
};
