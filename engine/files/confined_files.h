#pragma once
// File access by relative path, confined to one folder: absolute paths, ".." and links
// leading outside are refused (logged as errors with the path and the reason).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The packaged content folder (DataFolders::ContentFolder), read-only.
class ContentFiles {
 public:
  static std::optional<std::string> ReadText(std::string_view relativePath);
  // Reads and parses; a missing file or bad JSON is logged with the file and the place.
  static std::optional<nlohmann::json> ReadJson(std::string_view relativePath);
  static bool Exists(std::string_view relativePath);
  // The regular files directly in the folder whose names end with the extension ("json" or
  // ".json"; empty for all), as sorted paths relative to the content folder ("scenes/a.json").
  static std::vector<std::string> List(std::string_view relativeFolder, std::string_view extension);
};

// The persistent data folder (DataFolders::PersistentDataPath): save files by name.
class PersistentFiles {
 public:
  // A missing file gives nullopt quietly: that is every first run.
  static std::optional<std::string> ReadText(std::string_view relativePath);
  // Atomic (see AtomicWrite); creates folders below the data folder as needed.
  static bool WriteText(std::string_view relativePath, std::string_view text);
  static bool Exists(std::string_view relativePath);
  // True when a file was removed.
  static bool Delete(std::string_view relativePath);
};

}  // namespace engine
