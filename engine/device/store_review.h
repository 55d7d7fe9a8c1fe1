#pragma once
// The store's in-app review flow, as this build has it: a request answers with a ticket (or an
// error code) a frame later; launching the flow with the ticket asks for stars, in the window
// with a dialog of the game's own (dialogs, as for the rate prompt), headless with
// scriptedStars, and reports when it is done. Error codes are scripted; 0 is none.
#include <functional>
#include <string>

#include "engine/scene/game_object.h"

namespace engine {

class StoreReview : public Component {
  MURK_COMPONENT(StoreReview, Component)
 public:
  MURK_FIELD(int, requestError) = 0;
  MURK_FIELD(int, launchError) = 0;
  MURK_FIELD(int, scriptedStars) = 5;
  MURK_FIELD(int, lastStars) = 0;  // 0: no stars given yet (or the player left the dialog)
  MURK_FIELD(int, flowsLaunched) = 0;
  MURK_FIELD(std::string, title) = "Rate the game";
  MURK_FIELD(std::string, body) = "How many stars would you give it?";
  MURK_FIELD(std::string, laterLabel) = "LATER";

  static inline bool dialogs = false;

  void RequestReviewFlow(std::function<void(int error, std::string ticket)> done);
  void LaunchReviewFlow(std::string ticket, std::function<void(int error)> done);
  GameObject* Dialog() const { return dialog_.Get(); }

  void Update() override;
  void OnDestroy() override;

 private:
  void Finish(int stars);
  std::function<void(int, std::string)> requestDone_;
  std::function<void(int)> launchDone_;
  bool requestPending_ = false, launchPending_ = false, headlessLaunch_ = false;
  int error_ = 0;
  int tickets_ = 0;
  Ref<GameObject> dialog_;
};

}  // namespace engine
