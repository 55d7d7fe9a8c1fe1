#pragma once
// The "Interaction" message: a usable world object offers an operation of this name on any of its
// components; using the object calls it on every one of them.
#include "engine/scene/game_object.h"

inline constexpr const char* kInteractionMessage = "Interaction";

// Returns how many components answered; an object without a receiver (or none at all) is left alone.
inline int SendInteraction(engine::GameObject* target) {
  return target ? target->SendMessage(kInteractionMessage) : 0;
}
