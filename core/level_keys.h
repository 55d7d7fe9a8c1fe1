#pragma once
// The level keys (each the name of a level's scene and its unlock key) and the cloud flag that
// mirrors each unlock.
#include <span>
#include <string_view>

struct LevelKey {
  std::string_view key;        // the scene name, e.g. "Level 1"
  std::string_view cloudFlag;  // the CloudSaveStore variable, e.g. "Level1"
};

inline constexpr LevelKey kLevelKeys[] = {
    {"Level 0", "Level0"},
    {"The PoolRooms", "Poolrooms"},
    {"Level 1", "Level1"},
    {"Level 2", "Level2"},
    {"Level 94", "Level94"},
    {"The End", "TheEnd"},
    {"DarkPoolrooms", "DarkPoolrooms"},
    {"Level Fun", "LevelFun"},
    {"RunForYourLifeLevel", "LevelRun"},
    {"Kitty", "Kitty"},
    {"Level 9223372036854775807", "LastLevel"},
};

// Null for a text that is not one of the eleven level keys (the prologue has none).
inline const LevelKey* FindLevelKey(std::string_view key) {
  for (const LevelKey& k : kLevelKeys)
    if (k.key == key) return &k;
  return nullptr;
}
