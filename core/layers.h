#pragma once
// The game's own physics layers, beside the engine's built-in ones ("Default", "Ignore Raycast", ...),
// named so that scene files can use them.
namespace GameLayers {
// Usable world objects: what the interaction rays look for (bit value 8).
inline constexpr int Interactable = 3;
inline constexpr const char* InteractableName = "Interactable";
// Monster senses and volumes find the player by the "Player" layer; a hiding player leaves it.
inline constexpr int Player = 8;
inline constexpr const char* PlayerName = "Player";
inline constexpr const char* DefaultName = "Default";
// Lamp colliders that a FlickeringControl looks for around the player.
inline constexpr int Flicker = 9;
inline constexpr const char* FlickerName = "Flicker";
// The upright faces of generated level geometry: what the item scatter keeps its distance from.
inline constexpr int Wall = 10;
inline constexpr const char* WallName = "Wall";
}  // namespace GameLayers
