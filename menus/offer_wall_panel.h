#pragma once
// The offer wall on screen: the advertising service's wall has no page of its own in this
// build, so the menu shows its offers in a panel; an offer the player takes is credited through
// the wall, whose credits the advertising front turns into gold.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

class MenuPanels;

class OfferWallPanel : public engine::Component {
  MURK_COMPONENT(OfferWallPanel, engine::Component)
 public:
  MURK_FIELD(engine::Ref<engine::GameObject>, panel);
  MURK_FIELD(engine::Ref<engine::GameObject>, offerList);  // hidden when the wall is unavailable
  MURK_FIELD(engine::Ref<engine::Text>, statusText);
  MURK_FIELD(engine::Ref<MenuPanels>, panels);
  MURK_FIELD(std::string, unavailableText) = "The offer wall is not available right now.";
  MURK_FIELD(std::string, creditedText) = "+{0} gold";

  void Open();
  MURK_OP(Open)
  void Close();
  MURK_OP(Close)
  // The player finished an offer worth this many credits.
  void CompleteOffer(int credits);
  MURK_OP(CompleteOffer)
};
