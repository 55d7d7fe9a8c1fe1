#pragma once
// How the pool props offer their action: the player's one interact button shows, loses every other
// listener and takes the prop's action; leaving the prop takes it away again.
#include <functional>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

class PlayerController;

namespace pool {

// The player object's controller, or null.
PlayerController* ControllerOf(engine::GameObject* player);
// The player's interact button, or null.
engine::Button* InteractButtonOf(engine::GameObject* player);
// Shows the button with action as its only listener.
void OfferInteract(engine::Button* button, std::function<void()> action);
// Clears its listeners and hides it.
void WithdrawInteract(engine::Button* button);
void HideInteract(engine::Button* button);
// The scene's player: the one given, else the object tagged "Player" (he arrives from another level).
engine::GameObject* FindPlayer(engine::Ref<engine::GameObject>& player);
// Whether the scene this object lives in is not the one a class-wide count was kept for; if so the
// count belongs to an earlier visit and the scene is recorded.
bool NewVisit(const engine::GameObject* go, int& countedScene);

}  // namespace pool
