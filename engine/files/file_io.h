#pragma once
// Whole-file reads and crash-safe writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file's bytes, or nullopt with the reason in *error (nothing is logged).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error);

// Writes a temporary file beside the target, syncs it, renames it over the target and syncs
// the folder, so a crash leaves either the old file or the new one, never a mix.
// On failure logs the reason, removes the temporary file and returns false; the old file is untouched.
bool AtomicWrite(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine
