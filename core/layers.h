#pragma once
// The game's own physics layers, beside the engine's built-in ones ("Default", "Ignore Raycast", ...).
// Monster senses and volumes find the player by the "Player" layer; a hiding player leaves it.
namespace GameLayers {
inline constexpr int Player = 8;
inline constexpr const char* PlayerName = "Player";
inline constexpr const char* DefaultName = "Default";
}  // namespace GameLayers
