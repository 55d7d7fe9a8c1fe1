#pragma once
// Scene tags the game's objects are found by.
namespace Tags {
inline constexpr const char* GameController = "GameController";
inline constexpr const char* Player = "Player";
inline constexpr const char* MainCamera = "MainCamera";
inline constexpr const char* Enemy = "Enemy";
inline constexpr const char* WaypointEnemy = "WaypointEnemy";
inline constexpr const char* SaveVar = "SaveVar";
inline constexpr const char* Untagged = "Untagged";
}  // namespace Tags
