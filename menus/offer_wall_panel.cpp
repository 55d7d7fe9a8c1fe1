#include "menus/offer_wall_panel.h"

#include "engine/base/log.h"
#include "engine/device/offer_wall.h"
#include "engine/scene/reflection_codecs.h"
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
}  // namespace

void OfferWallPanel::Open() {
  engine::OfferWall* wall = Wall();
  bool available = wall && wall->IsAvailable();
  if (ADS_System_Varrel* ads = ADS_System_Varrel::instance.Get()) ads->OnShow_Offerwall();
  else engine::Log::Message("The offer wall is not available");
  if (engine::GameObject* list = offerList.Get()) list->SetActive(available);
  Say(statusText, available ? "" : unavailableText);
  engine::GameObject* shown = panel.Get();
  if (!shown) return;
  if (MenuPanels* p = panels.Get()) p->Open(shown);
  else shown->SetActive(true);
}

void OfferWallPanel::Close() {
  if (MenuPanels* p = panels.Get(); p && p->Front() == panel.Get()) p->Close();
  else if (engine::GameObject* shown = panel.Get()) shown->SetActive(false);
}

void OfferWallPanel::CompleteOffer(int credits) {
  engine::OfferWall* wall = Wall();
  if (!wall) {
    Say(statusText, unavailableText);
    return;
  }
  wall->Complete(std::to_string(credits));
  std::string text = creditedText;
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(credits));
  Say(statusText, text);
}
