#include "core/layers.h"

#include "engine/scene/reflection_codecs.h"

namespace {
// Named before any scene file is read, so templates can say "layer": "Player".
const bool kDefined = [] {
  engine::Layers::Define(GameLayers::Interactable, GameLayers::InteractableName);
  engine::Layers::Define(GameLayers::Player, GameLayers::PlayerName);
  engine::Layers::Define(GameLayers::Flicker, GameLayers::FlickerName);
  engine::Layers::Define(GameLayers::Wall, GameLayers::WallName);
  return true;
}();
}  // namespace
