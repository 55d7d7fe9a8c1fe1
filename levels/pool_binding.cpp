/*
 * Lets props find the player and share his single interact button, passing null along so that
 * lookups can be chained. Offering replaces the earlier listeners, so the last prop entered holds
 * the button.
 */
#include "levels/pool_binding.h"

#include "core/tags.h"
#include "engine/scene/scene.h"
#include "play/player_controller.h"

namespace pool {

PlayerController* ControllerOf(engine::GameObject* player) {
  return player ? player->GetComponent<PlayerController>() : nullptr;
}

engine::Button* InteractButtonOf(engine::GameObject* player) {
  PlayerController* pc = ControllerOf(player);
  return pc ? pc->interactBT.Get() : nullptr;
}

void OfferInteract(engine::Button* button, std::function<void()> action) {
  if (!button) return;
  button->gameObject()->SetActive(true);
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

void WithdrawInteract(engine::Button* button) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->gameObject()->SetActive(false);
}

// Unlike withdrawing, this leaves the listener attached; the valve and rope actions call it while
// they may themselves be that listener.
void HideInteract(engine::Button* button) {
  if (button) button->gameObject()->SetActive(false);
}

engine::GameObject* FindPlayer(engine::Ref<engine::GameObject>& player) {
  if (!player) player = engine::GameObject::FindWithTag(Tags::Player);
  return player.Get();
}

bool NewVisit(const engine::GameObject* go, int& countedScene) {
  // No object or no scene reads as 0. With 0 stored and handle 7, the first call records 7 and
  // returns true, the next returns false.
  int handle = go && go->scene() ? go->scene()->handle : 0;
  if (handle == countedScene) return false;
  countedScene = handle;
  return true;
}

}  // namespace pool
