// Murkhaven: the game, and with --headless the runner that tests and level checks use.
#include <iostream>

#include "app/options.h"
#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/runner/runner.h"
#include "engine/store/store_reset.h"

int main(int argc, char** argv) {
  AppOptions options;
  if (!ParseOptions(argc, argv, options, std::cerr)) return 2;
  if (options.help) {
    PrintUsage(std::cout);
    return 0;
  }
  if (!options.dataDir.empty()) engine::DataFolders::SetUserDataFolder(options.dataDir);
  engine::StoreReset(engine::DataFolders::UserDataFolder());
  engine::Log::SetConsole(true, false);
  engine::Log::SetFile((engine::DataFolders::UserDataFolder() / "murkhaven.log").string());
  if (!options.headless) {
    // The window comes with the renderer; until then the game runs its demo scene headless.
    std::cout << "Murkhaven: the window is not built yet; running the demo scene headless.\n";
    if (options.runner.scene.empty()) options.runner.scene = "Demo";
    if (options.runner.seconds < 0 && options.runner.frames < 0) options.runner.seconds = 5;
  }
  return engine::RunHeadless(options.runner, std::cout, std::cerr);
}
