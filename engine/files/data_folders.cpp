/*
 * Works out where the game keeps its saves and finds its content. Each lookup tries a folder set
 * by the program, then an environment variable, then defaults, and is repeated on every call, so a
 * change applies from the next one. The set folders live in one mutex-guarded FolderChoices shared
 * by the setters and getters.
 */
#include "engine/files/data_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/base/log.h"
#include "murk_source_paths.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

struct FolderChoices {
  std::mutex mutex;
  fs::path userData, content;
};
FolderChoices& Choices() {
  static FolderChoices c;
  return c;
}

// The member pointer picks which folder to read. It is returned by value, so the caller holds no
// reference to the shared path once the lock is gone.
fs::path Chosen(const fs::path FolderChoices::*which) {
  FolderChoices& c = Choices();
  std::lock_guard lock(c.mutex);
  return c.*which;
}

// Made absolute now, so a later change of working directory does not move the folder. An empty
// path clears the choice and brings back the environment and defaults.
void Choose(fs::path FolderChoices::*which, const fs::path& folder) {
  fs::path absolute;
  if (!folder.empty()) {
    std::error_code ec;
    absolute = fs::absolute(folder, ec);
    if (ec) absolute = folder;
  }
  FolderChoices& c = Choices();
  std::lock_guard lock(c.mutex);
  c.*which = absolute;
}

// An unset or empty variable counts as absent.
fs::path FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  return value;
}

fs::path HomeFolder() {
  fs::path home = FromEnvironment("HOME");
  if (!home.empty()) return home;
  // Falls back on the user database when HOME is unset or empty.
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
  return {};
}

fs::path DefaultUserDataFolder() {
  fs::path xdg = FromEnvironment("XDG_DATA_HOME");
  // Relative values are invalid for XDG and must be ignored.
  if (!xdg.empty() && xdg.is_absolute()) return xdg / "murkhaven";
  fs::path home = HomeFolder();
  if (!home.empty()) return home / ".local" / "share" / "murkhaven";
  std::error_code ec;
  // Last resort, with no home known: a folder under the working directory.
  return fs::current_path(ec) / "murkhaven-data";
}

fs::path ExecutableFolder() {
  std::error_code ec;
  // On Linux this link names the running program, whatever directory it was started from.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : exe.parent_path();
}

}  // namespace

fs::path DataFolders::UserDataFolder() {
  fs::path folder = Chosen(&FolderChoices::userData);
  if (folder.empty()) folder = FromEnvironment("MURKHAVEN_DATA");
  if (folder.empty()) folder = DefaultUserDataFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The path is returned even so; the caller's own file access then fails.
  if (ec) Log::Error("Cannot create the data folder {}: {}", folder.string(), ec.message());
  return folder;
}

fs::path DataFolders::PersistentDataPath() { return UserDataFolder(); }

void DataFolders::SetUserDataFolder(const fs::path& folder) { Choose(&FolderChoices::userData, folder); }

fs::path DataFolders::ContentFolder() {
  fs::path folder = Chosen(&FolderChoices::content);
  if (folder.empty()) folder = FromEnvironment("MURKHAVEN_CONTENT");
  // A build moved away from its source tree falls through to the copy beside it.
  std::error_code ec;
  // Only this candidate is checked for existence; a set folder or the environment's is taken as
  // given.
  if (folder.empty() && fs::is_directory(MURK_SOURCE_CONTENT, ec)) folder = MURK_SOURCE_CONTENT;
  if (folder.empty()) folder = ExecutableFolder() / "content";
  return folder;
}

void DataFolders::SetContentFolder(const fs::path& folder) { Choose(&FolderChoices::content, folder); }

}  // namespace engine
