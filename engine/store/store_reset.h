#pragma once
#include <filesystem>

namespace engine {

// Points both stores at a data folder and starts them afresh from its files: preferences
// reloaded, cloud variables back to their defaults until the next Load (tests; a new folder).
void StoreReset(const std::filesystem::path& userDataFolder);

}  // namespace engine
