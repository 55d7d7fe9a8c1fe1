/*
 * The panel and the caption are handled separately, so one still appears when the other is
 * missing.
 */
#include "levels/loading_curtain.h"

#include "play/player_controller.h"

void ShowLoadingCurtain(engine::GameObject* player, const std::string& caption) {
  auto* pc = player ? player->GetComponent<PlayerController>() : nullptr;
  if (!pc) return;
  if (engine::Image* panel = pc->levelPanel.Require("PlayerController.levelPanel")) {
    panel->gameObject()->SetActive(true);
    panel->SetEnabled(true);
    // Full alpha over zero seconds makes the panel opaque at once, even after an earlier fade.
    panel->CrossFadeAlpha(1, 0, true);
  }
  if (engine::Text* text = pc->levelText.Require("PlayerController.levelText")) {
    text->SetText(caption);
    text->gameObject()->SetActive(true);
    text->SetEnabled(true);
  }
}
