#pragma once
// Where the game's files live: the user's data folder (preferences, cloud copy, saves)
// and the packaged content folder (scenes, templates, texts).
#include <filesystem>
#include <string>

namespace engine {

class DataFolders {
 public:
  // The user's data folder: the command-line choice, else $MURKHAVEN_DATA,
  // else $XDG_DATA_HOME/murkhaven, else ~/.local/share/murkhaven. Created when asked for.
  static std::filesystem::path UserDataFolder();
  // The same folder; the inventory save files live there.
  static std::filesystem::path PersistentDataPath();
  // Empty clears the choice. A relative path is taken from the current folder now.
  static void SetUserDataFolder(const std::filesystem::path& folder);

  // The packaged content: the command-line choice, else $MURKHAVEN_CONTENT, else the source
  // tree's content/ this build was made from (when it still exists), else content/ beside
  // the executable.
  static std::filesystem::path ContentFolder();
  static void SetContentFolder(const std::filesystem::path& folder);
};

}  // namespace engine

// The rest of the files module, so that one include serves callers.
#include "engine/files/confined_files.h"
#include "engine/files/file_io.h"
#include "engine/files/json.h"
