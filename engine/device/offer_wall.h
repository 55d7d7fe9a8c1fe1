#pragma once
// The advertising service's offer wall, as this build has it: no network. Showing it opens and
// closes at once (one frame later); an offer the player completes is credited through Complete
// (scripts and tests call it), which reports the credits as the service does: texts under
// "credits" and "totalCredits", not checked numbers. Events come on the main thread.
#include <functional>
#include <map>
#include <string>

#include "engine/scene/game_object.h"

namespace engine {

class OfferWall : public Component {
  MURK_COMPONENT(OfferWall, Component)
 public:
  MURK_FIELD(bool, available) = true;
  MURK_FIELD(bool, showing) = false;
  MURK_FIELD(int, totalCredits) = 0;

  std::function<void()> onOpened, onClosed;
  std::function<void(const std::string& reason)> onShowFailed;
  std::function<void(const std::map<std::string, std::string>& credits)> onCredited;
  std::function<void(bool)> onAvailabilityChanged;

  bool IsAvailable() const { return available && !showing; }
  MURK_OP(IsAvailable)
  bool Show();
  MURK_OP(Show)
  // An offer done: the credits as the service would send them (any text, as it arrives).
  void Complete(std::string credits);
  MURK_OP(Complete)

  void Update() override;

 private:
  bool closeNextFrame_ = false;
  bool reportedAvailable_ = true;
};

}  // namespace engine
