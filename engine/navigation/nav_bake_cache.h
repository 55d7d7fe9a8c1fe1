#pragma once
// Keeps baked tiles so unchanged levels load without baking: the last few in memory, and files in a folder.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/navigation/nav_tile_builder.h"

namespace engine {

// Changes whenever anything that shapes the baked mesh changes: geometry, areas, settings, the baker.
uint64_t HashNavInput(const NavBuildInput& input);

class NavBakeCache {
 public:
  static constexpr size_t kMemoryEntries = 4;

  static std::shared_ptr<const NavBakedTiles> FindInMemory(uint64_t key);
  static void Remember(uint64_t key, std::shared_ptr<const NavBakedTiles> tiles);
  static void ClearMemory();

  static std::string FilePath(const std::string& folder, uint64_t key);
  // Null when there is no file; a damaged file is logged and also gives null.
  static std::shared_ptr<const NavBakedTiles> Load(const std::string& folder, uint64_t key);
  // Written through a temporary file and a rename, so a crash never leaves half a file.
  static bool Store(const std::string& folder, uint64_t key, const NavBakedTiles& tiles);
};

}  // namespace engine
