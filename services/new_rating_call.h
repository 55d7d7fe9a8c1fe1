#pragma once
// Asks the player to rate the game 4 seconds after it is created, as far as the platform's rate
// prompt allows, or at once when forced.
#include "engine/device/rate_prompt.h"
#include "engine/scene/game_object.h"

class NewRatingCall : public engine::Component {
  MURK_COMPONENT(NewRatingCall, engine::Component)
 public:
  static constexpr float kDelay = 4;

  void ShowRatePopup();
  MURK_OP(ShowRatePopup)
  void ForceRatingPopUp();
  MURK_OP(ForceRatingPopUp)

  engine::RatePrompt* Prompt();
  void Awake() override;

 private:
  engine::Task ShowAfterDelay();
  void Ask(bool force);
};
