/*
 * Shows the advertising front's offers in a menu panel and hands finished ones back to the wall.
 * The wall is looked up afresh at each use, so a missing front leads to the unavailable text. With
 * a MenuPanels set, opening and closing go through its stack; without one the panel is switched
 * directly.
 */
#include "menus/offer_wall_panel.h"

#include "engine/base/log.h"
#include "engine/device/offer_wall.h"
#include "engine/scene/reflection_codecs.h"
#include "localization/localization_controller.h"
#include "menus/menu_panels.h"
#include "services/ads_system_varrel.h"

MURK_REGISTER(OfferWallPanel)

namespace {
engine::OfferWall* Wall() {
  ADS_System_Varrel* ads = ADS_System_Varrel::instance.Get();
  return ads ? ads->Offers() : nullptr;
}
void Say(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}
// The table's text in the current language, or the scene's own when the table lacks it.
std::string InLanguage(const char* key, const std::string& fallback) {
  std::string text = LocalizationController::Text("MenuPanels", key);
  return text.empty() ? fallback : text;
}
}  // namespace

void OfferWallPanel::Open() {
  engine::OfferWall* wall = Wall();
  bool available = wall && wall->IsAvailable();
  if (ADS_System_Varrel* ads = ADS_System_Varrel::instance.Get()) ads->OnShow_Offerwall();
  else engine::Log::Message("The offer wall is not available");
  if (engine::GameObject* list = offerList.Get()) list->SetActive(available);
  Say(statusText, available ? "" : InLanguage("OfferUnavailable", unavailableText));
  // The panel opens even when the wall is unavailable, so that the player can read why.
  engine::GameObject* shown = panel.Get();
  if (!shown) return;
  if (MenuPanels* p = panels.Get()) p->Open(shown);
  else shown->SetActive(true);
}

void OfferWallPanel::Close() {
  // MenuPanels closes whatever is in front, so it is asked only while that is this panel.
  if (MenuPanels* p = panels.Get(); p && p->Front() == panel.Get()) p->Close();
  else if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
}

void OfferWallPanel::CompleteOffer(int credits) {
  engine::OfferWall* wall = Wall();
  if (!wall) {
    Say(statusText, InLanguage("OfferUnavailable", unavailableText));
    return;
  }
  wall->Complete(std::to_string(credits));
  std::string text = InLanguage("Credited", creditedText);
  // Replaces the first placeholder only: "+{0} gold" with 50 credits reads "+50 gold". A text
  // without one is shown as it stands.
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(credits));
  Say(statusText, text);
}
