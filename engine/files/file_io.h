#pragma once
// Whole-file reads and crash-safe writes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file's bytes, or nullopt with the reason in *error (nothing is logged). A file longer
// than maxBytes is refused before it is read into memory.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error,
                                         size_t maxBytes = SIZE_MAX);

// Writes a temporary file beside the target, syncs it, renames it over the target and syncs
// the folder, so a crash leaves either the old file or the new one, never a mix.
// On failure logs the reason, removes the temporary file and returns false; the old file is untouched.
bool AtomicWrite(const std::filesystem::path& path, std::string_view bytes);

// Removes the temporary files that AtomicWrite leaves behind when the game is killed mid-save,
// in the folder itself: only names of its own pattern whose writing process is gone. Returns
// how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace engine
