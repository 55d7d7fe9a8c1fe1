// Murkhaven: the game, and with --headless the runner that tests and level checks use.
#include <chrono>
#include <iostream>
#include <random>

#include "app/options.h"
#include "engine/base/log.h"
#include "engine/device/device_language.h"
#include "engine/files/data_folders.h"
#include "engine/runner/runner.h"
#include "engine/store/store_reset.h"
#include "engine/window/run_game.h"
#include "engine/window/window_script.h"
#include "localization/language_controller.h"
#include "menus/menu_settings.h"

namespace {

uint64_t FreshSeed() {
  std::random_device device;
  uint64_t s = (static_cast<uint64_t>(device()) << 32) ^ device() ^
               static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return s != 0 ? s : 1;
}

}  // namespace

int main(int argc, char** argv) {
  AppOptions options;
  if (!ParseOptions(argc, argv, options, std::cerr)) return 2;
  if (options.help) {
    PrintUsage(std::cout);
    return 0;
  }
  if (!options.dataDir.empty()) engine::DataFolders::SetUserDataFolder(options.dataDir);
  // The log first: reading the stores may report a damaged file, and that must reach someone.
  engine::Log::SetConsole(true, false);
  engine::Log::SetFile((engine::DataFolders::UserDataFolder() / "murkhaven.log").string());
  engine::StoreReset(engine::DataFolders::UserDataFolder());
  // A played game asks the system; runs that must repeat (headless, scripts) use the setting.
  if (!options.deviceLanguage.empty()) engine::DeviceLanguage::SetSetting(options.deviceLanguage);
  engine::DeviceLanguage::UseSystemLocale(options.deviceLanguage.empty() && !options.headless &&
                                          options.runner.script.empty());
  // Before the first scene, so that the first texts it creates are in the chosen language.
  LanguageController::ChooseLanguage();
  // The player's keys and brightness in every run; the stored window only where nothing asked for
  // one (scripts and the command line choose their own).
  MenuSettings::ApplyStored(!options.headless && options.runner.script.empty() && !options.windowGiven &&
                            !options.fullscreen);
  if (options.headless) {
    // A bare run plays the first level; a script chooses its own scenes.
    if (options.runner.scene.empty() && options.runner.script.empty()) options.runner.scene = kFirstScene;
    return engine::RunHeadless(options.runner, std::cout, std::cerr);
  }
  if (!options.runner.script.empty()) {
    engine::WindowSettings window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    return engine::RunWindowScript(options.runner, window, options.frameTimes, std::cout, std::cerr);
  }
  engine::GameRunOptions game;
  game.scene = options.runner.scene.empty() ? kFirstScene : options.runner.scene;
  // A played game is new each start (a fresh maze, other hiding places); --seed plays one again.
  game.seed = options.seedGiven ? options.runner.seed : FreshSeed();
  engine::Log::Message("Random seed {} (--seed {} plays the same again)", game.seed, game.seed);
  game.window.width = options.windowWidth;
  game.window.height = options.windowHeight;
  game.window.fullscreen = options.fullscreen;
  game.debugView = options.debugView;
  game.frameTimes = options.frameTimes;
  game.screenshot = options.screenshot;
  game.frames = options.runner.frames;
  game.seconds = options.runner.seconds;
  return engine::RunGame(game, std::cout, std::cerr);
}
