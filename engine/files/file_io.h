#pragma once
// Whole-file reads and crash-safe writes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The file's bytes, or nullopt with the reason in *error (nothing is logged). A file longer
// than maxBytes is refused before it is read into memory.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error,
                                         size_t maxBytes = SIZE_MAX);

// Writes a temporary file beside the target, syncs it, renames it over the target and syncs
// the folder, so a crash leaves either the old file or the new one, never a mix.
// On failure logs the reason, removes the temporary file and returns false; the old file is untouched.
bool AtomicWrite(const std::filesystem::path& path, std::string_view bytes);

// Several files written as AtomicWrite does, with one sync per folder after all the renames.
// Each file on its own is old or new after a crash; `written` tells which ones were replaced.
// Without syncFolders the renames reach the disk with the system's next write-back: a power cut
// just after may bring back the previous file (whole), never a part of one.
struct FileWrite {
  std::filesystem::path path;
  std::string bytes;
  bool written = false;
};
bool AtomicWriteAll(std::vector<FileWrite>& files, bool syncFolders = true);

// Removes the temporary files that AtomicWrite leaves behind when the game is killed mid-save,
// in the folder itself: only names of its own pattern whose writing process is gone. Returns
// how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace engine
