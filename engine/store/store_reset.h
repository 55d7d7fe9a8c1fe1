#pragma once
#include <filesystem>

namespace engine {

// Points both stores at a data folder and starts them afresh from its files: preferences
// reloaded, cloud variables read again on first use, temporary files of saves cut short removed
// (start-up, tests, a new folder).
void StoreReset(const std::filesystem::path& userDataFolder);

}  // namespace engine
