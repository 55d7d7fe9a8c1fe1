#pragma once
// Which destinations this build can actually go to: a level the world names but whose scene is
// not built yet is refused everywhere (tiles stay locked, exits say so and keep the player).
#include <string>
#include <string_view>

inline constexpr const char* kPrologueScene = "Underhalls_HOUSE";
inline constexpr const char* kFirstLevel = "Level 0";
inline constexpr const char* kMenuScene = "MENU";

// True when the scene catalogue has a scene of that name. An empty name and the loading scenes
// themselves are never destinations (a loading scene sent to itself would keep the curtain up).
bool DestinationExists(std::string_view scene);
// Where a run without a stored level begins: "Level 0", or while this build has no "Level 0" the
// next level of the road that it has ("Level 1").
std::string FirstLevel();
// The text an exit or a screen shows when a destination is refused.
std::string NotOpenYetMessage(std::string_view scene);
