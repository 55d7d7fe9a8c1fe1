/*
 * Plays an offer wall without any service behind it: Show opens it and the next Update closes it.
 * Complete works independently of both and reports credits at once.
 */
#include "engine/device/offer_wall.h"

#include <charconv>

#include "engine/scene/reflection_codecs.h"

namespace engine {

MURK_REGISTER(OfferWall)

bool OfferWall::Show() {
  if (!IsAvailable()) {
    if (onShowFailed) onShowFailed(showing ? "the offer wall is already open" : "the offer wall is not available");
    return false;
  }
  showing = true;
  closeNextFrame_ = true;
  if (onOpened) onOpened();
  return true;
}

void OfferWall::Complete(std::string credits) {
  // The running total counts what parses; the game decides what to make of the text itself.
  int n = 0;
  auto [end, ec] = std::from_chars(credits.data(), credits.data() + credits.size(), n);
  // The whole text must be a positive number: "12" counts, while "12x", "-3" and "" leave the
  // total alone. The last test keeps the sum within int.
  if (ec == std::errc() && end == credits.data() + credits.size() && n > 0 && totalCredits <= INT32_MAX - n)
    totalCredits += n;
  if (onCredited) onCredited({{"credits", credits}, {"totalCredits", std::to_string(totalCredits)}});
}

void OfferWall::Update() {
  if (available != reportedAvailable_) {
    reportedAvailable_ = available;
    if (onAvailabilityChanged) onAvailabilityChanged(available);
  }
  if (closeNextFrame_) {
    // Both flags are cleared before the event, so an onClosed handler may call Show again.
    closeNextFrame_ = false;
    showing = false;
    if (onClosed) onClosed();
  }
}

}  // namespace engine
