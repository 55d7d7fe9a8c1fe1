#pragma once
// The player's loading curtain (PlayerController.levelPanel with its caption levelText), raised
// at once by the level exits and the loading screen; the next level's spawner lifts it.
#include <string>

#include "engine/scene/game_object.h"

// Nothing (the missing widget logged) when the player or a widget is absent.
void ShowLoadingCurtain(engine::GameObject* player, const std::string& caption);
